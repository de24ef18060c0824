#pragma once

#include "materials.h"
#include "sprite.h"

#include <QPolygonF>
#include <QRectF>

namespace burgolan::artgen {

// Light falls from the upper left (north-west, a little more from the north); every face takes
// its brightness from the direction its slope falls towards, and shadows fall to the lower right.
QColor shade(QColor c, double factor);
double lightOn(QPointF outward);

QPainterPath rectPath(const QRectF& r);
QPainterPath polyPath(const QPolygonF& poly);
QPainterPath circlePath(QPointF c, double r);
double snap(double v); // centre of the pixel holding v, for crisp one-pixel lines

// A 1-pixel (or `width`) line drawn just inside the edge of `area`.
void strokeInside(Sprite& s, const QPainterPath& area, QColor c, double width = 1.0);
void fill(Sprite& s, const QPainterPath& area, QColor c);
void line(Sprite& s, QPointF a, QPointF b, QColor c, double width = 1.0);

// One plane of a roof: filled in the shade its slope gets, patterned by its material. `eave` is
// the low edge; the slope falls towards it.
void facet(Sprite& s, const QPolygonF& poly, const QLineF& eave, const Material& m);

// Roofs over a footprint in sprite pixels; `height` is how tall the building stands (its shadow).
void gableRoof(Sprite& s, const QRectF& r, bool ridgeAlongX, const Material& m, double height,
               bool outline = true);
// A wing, ridge along y, joining a main gable roof whose ridge runs along x: it spans `left` to
// `left + width` and reaches out to `end` (below or above the main roof). Returns the wing's
// footprint outside the main roof; draw the joint outline with eaveColour around the union.
QRectF wingRoof(Sprite& s, const QRectF& main, double left, double width, double end,
                const Material& m, double height);
QColor eaveColour(const Material& m);
void hippedRoof(Sprite& s, const QRectF& r, const Material& m, double height, double rounding = 0);
void coneRoof(Sprite& s, QPointF c, double radius, const Material& m, double height);
void chimney(Sprite& s, const QRectF& r);

// Masonry.
void stoneFill(Sprite& s, const QPainterPath& area, QColor base, double block);
void wallRun(Sprite& s, const QRectF& r, double height);       // crenellated wall, axis aligned
void flatRoundTower(Sprite& s, QPointF c, double radius, double height);
void flatSquareTower(Sprite& s, const QRectF& r, double height);

// Ground cover and nature.
void ground(Sprite& s, const QPainterPath& area, QColor base, double speckle);
void tree(Sprite& s, QPointF c, double radius, QColor leaf, double height);
void conifer(Sprite& s, QPointF c, double radius, QColor needle, double height);
void haystack(Sprite& s, QPointF c, double radius);
void fence(Sprite& s, const QPolygonF& posts, bool closed);
void barrel(Sprite& s, QPointF c, double radius);
void crate(Sprite& s, const QRectF& r);

} // namespace burgolan::artgen
