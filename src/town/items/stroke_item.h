#pragma once
// A brush stroke: round dabs of one radius and colours, in the order they were painted. The
// eraser's strokes are strokes in the town's background colour.
#include "town/items/erased_paint.h"
#include "town/items/item_kind.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace burgolan {

struct StrokeItem {
    static constexpr char kJsonKind[] = "stroke";

    QColor rim;
    QColor fill;
    double radius = 0;
    std::vector<QPointF> dabs;
    ErasedPaint erased = {}; // taken off again by the eraser
    // The eraser's background colour painted into the base, under every item: never erased.
    bool intoBase = false;
};

// A long stroke is looked through a run of this many dabs at a time.
inline constexpr std::size_t kStrokeRun = 64;
// The rectangle each run of kStrokeRun dabs may colour, from run `from` on (the ones before it
// are kept in `runs`).
void strokeRuns(const StrokeItem& stroke, std::vector<QRect>& runs, std::size_t from = 0);
// drawItem() of a stroke, looking only through the runs that reach `area`: the same pixels.
void drawStrokeRuns(QPainter& painter, const StrokeItem& stroke, const std::vector<QRect>& runs, const QRect& area);

namespace kinds {

// What town_item.h says of every item, for a stroke: its dabs' rectangles merged along them,
// hit within a pixel of a dab.
std::vector<QRect> areas(const StrokeItem& stroke);
StrokeItem moved(StrokeItem stroke, QPoint delta);
bool contains(const StrokeItem& stroke, QPoint at);
QRect frame(const StrokeItem& stroke);
std::int64_t ownBytes(const StrokeItem& stroke);
std::int64_t sharedBytes(const StrokeItem& stroke);
void draw(QPainter& painter, const StrokeItem& stroke, const QRect& area, QImage* scratch);
// Drawing it sets the painter's pen, brush or layer: it is drawn in a state of its own.
inline bool keepsPainter(const StrokeItem&) { return false; }
// Its dabs are drawn without smoothing: opaque wherever its colours are.
inline bool drawsOnlyOpaque(const StrokeItem& stroke)
{
    return stroke.rim.alpha() == 255 && stroke.fill.alpha() == 255 && stroke.erased.empty();
}
double drawingWork(const StrokeItem& stroke, QSize town);
QString kindName(const StrokeItem& stroke);

// Its dabs are written out; it has no pictures.
void namePictures(const StrokeItem& stroke, ItemPictureNamer& namer);
void describe(const StrokeItem& stroke, ItemJsonWriter& writer);
StrokeItem read(Kind<StrokeItem>, const QJsonObject& item, ItemMembers& members);
bool attachPictures(StrokeItem& stroke, const ItemMembers& members, LoadedPictures& pictures, QString& error);

} // namespace kinds

} // namespace burgolan
