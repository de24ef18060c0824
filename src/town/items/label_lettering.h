#pragma once
// Lettering a label that is turned or set along a curve: where its letters lie, and its sheet.
// A level label keeps the lettering of town_painter.h.
#include "town/items/label_item.h"

#include <QPolygonF>
#include <QSize>

#include <optional>
#include <vector>

namespace burgolan {

// The boxes its letters fill (advance by ascent and descent), in town pixels: one for a turned
// label's whole line, one a letter for a curved one.
std::vector<QPolygonF> letterBoxes(const LabelItem& label);

// The label lettered onto a new sheet from its text, font, ink, halo, turn and curve, on a town of
// `town` size; nullopt when it shows nothing on the town or there is no memory for its sheet.
std::optional<LabelItem> letteredTurned(QSize town, LabelItem label);

// The label's curve worked out as a line (see core/curve/curve_text.h).
CurveLine labelCurveLine(const LabelCurve& curve);

} // namespace burgolan
