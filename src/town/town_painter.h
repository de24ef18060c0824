#pragma once
// Persistent drawing into the town. Each call names the rectangle it touches and draws through
// the document, so it is kept for undo and announced like every other change of town pixels.
#include "town/drawing_style.h"
#include "town/items/town_item.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <optional>

#include <vector>

namespace burgolan {

class TownDocument;

// A keyed picture (magenta already transparent) with its top-left at `topLeft`. With its
// `source`, the building can be turned again later from its bitmap.
// `scale` is the percent the keyed picture was scaled to from the source's turn.
void stampPicture(TownDocument& document, QPoint topLeft, const QImage& keyed, const BuildingSource& source = {},
                  int scale = 100);
// One brush dab: a solid circle of `fill` with a one-pixel rim of `rim`.
void paintDab(TownDocument& document, QPointF centre, double radius, const QColor& rim, const QColor& fill);
// Dabs of one radius at every centre, each as paintDab draws it, as one change of the town that
// keeps and announces the rectangles along the dabs, never their bounding box.
void paintDabs(TownDocument& document, const std::vector<QPointF>& centres, double radius, const QColor& rim,
               const QColor& fill);
// The label `text` lettered with its top-left at `topLeft` on a town of `town` size, in the
// style's font and `ink` with its halo, no background, sized as on screen. nullopt when it
// shows nothing on the town or there is no memory for its sheet.
std::optional<LabelItem> letteredLabel(QSize town, QPointF topLeft, const QString& text, const TextStyle& style,
                                       const QColor& ink);
// The label lettered again from its own text, font, ink and halo (after one of them changed).
std::optional<LabelItem> letteredAgain(QSize town, const LabelItem& label);
// letteredLabel() laid onto the town.
void printLabel(TownDocument& document, QPointF topLeft, const QString& text, const TextStyle& style,
                const QColor& ink);

} // namespace burgolan
