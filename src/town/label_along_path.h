#pragma once
// A new label set along a path: its middle at the point of the path nearest where it was asked
// for, on the path's centre line or a distance above or below it, following the path from then on
// (town/items/following_labels.h carries it along).
#include "core/curve/curve_text.h"
#include "town/drawing_style.h"
#include "town/items/town_item.h"

#include <QPointF>
#include <QSize>
#include <QString>

#include <optional>

namespace burgolan {

// `text` lettered in `style` and `ink` along `path` (the item `pathId`), centred at its point
// nearest `near`, `distance` (0..kMaxLabelDistance) to `side`; nullopt when it would show nothing
// on a town of `town` size, or the path has fewer than two points.
std::optional<LabelItem> labelAlongPath(QSize town, ItemId pathId, const PathItem& path, QPointF near,
                                        const QString& text, CurveSide side, double distance,
                                        const TextStyle& style, const QColor& ink);

} // namespace burgolan
