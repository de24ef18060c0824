#pragma once

#include "shapes.h"

namespace burgolan::artgen::ink {

// Brown ink on old paper: the colours and strokes of the parchment set. Pictures there are
// drawn as small upright views, as on old maps, lit from the left.
QColor inkColour();
QColor paper();
QColor paperShade();

// Parallel strokes across `area` at `angle` degrees (0 = along x), `step` apart.
void hatch(Sprite& s, const QPainterPath& area, double angle, double step, double width = 0.55);

// A lit face: paper with an ink outline just inside its edge.
void face(Sprite& s, const QPainterPath& area);
// A face turned from the light: tinted paper, hatched, outlined.
void shadedFace(Sprite& s, const QPainterPath& area, double angle = 60, double step = 2.0);

void stroke(Sprite& s, QPointF a, QPointF b, double width = 1.0);

// Merlons on top of a wall or tower: the outline of a crenellated top from x to x + w whose
// merlons rise from `y` up by `height`.
QPainterPath crenellated(double x, double y, double w, double bottom, double height);

// A small house seen from the front left: a lit gable end of width `front`, a hatched long side
// running back `side` pixels, standing on `base`.
void house(Sprite& s, double x, double base, double front, double side, double wall, double roof);

// A round-crowned tree or a fir, standing on `base` at x = `cx`.
void broadTree(Sprite& s, double cx, double base, double crown, double trunk);
void firTree(Sprite& s, double cx, double base, double width, double height);

} // namespace burgolan::artgen::ink
