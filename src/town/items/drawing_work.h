#pragma once
// What drawing items costs, counted before any of it is done, so that a town file or a journal
// asking for far more drawing than any honest town holds is refused at once instead of drawing
// for hours. The figures are nanoseconds as measured for each kind of item on a two-core
// machine (each kind's own in its file, kinds::drawingWork); they need only be right to within a
// few times: the bound leaves honest towns far below it and hostile ones far above.
#include "town/items/town_item.h"

#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace burgolan {

// The largest brush radius the drawing tools have: a stroke with a larger one came from no tool.
inline constexpr double kMaxBrushRadius = 30;

// What any item costs to draw for itself, whatever it colours.
inline constexpr double kItemWork = 1000;

// The estimated work of drawing `item` once on a town of `town`: what lies outside the town
// costs next to nothing. A building's or label's picture counts with its size (a null picture,
// not read yet, as none).
double drawingWork(const TownItem& item, QSize town);

// The most work a town of `town` may ask for: a fixed amount per town pixel (small towns count
// as a megapixel), twice what the most demanding honest towns need.
double drawingWorkBound(QSize town);

// Adds up the work of `items` on `town`; a message saying what they ask for when the total
// passes the bound, nullopt when they may be drawn. Stops counting at the bound.
std::optional<QString> drawingWorkRefusal(const std::vector<TownItem>& items, QSize town);

} // namespace burgolan
