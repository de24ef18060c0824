#pragma once
// A path: points a smooth curve passes through (core/curve/path_curve.h), open or closed, and
// the style it is drawn in (path_style.h). Its curve is worked out once, when it is made, and
// shared by its copies; every function here reads that shape.
#include "core/curve/path_curve.h"
#include "town/items/erased_paint.h"
#include "town/items/item_kind.h"
#include "town/items/path_style.h"

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace burgolan {

inline constexpr int kMaxPathPoints = 100'000;

// What the curve looks like, worked out from the points and the style.
struct PathShape {
    std::vector<CurveSpan> spans;
    std::vector<QRect> reaches; // each span's pixels with the band's width around it
    QPainterPath outline;       // the whole closed curve, for a filled area
    QPolygonF polygon;          // the same as one polygon
    QRect bounds;               // every pixel the path may colour
};

struct PathItem {
    static constexpr char kJsonKind[] = "path";

    std::vector<QPointF> points;
    int smoothness = 50;
    bool closed = false;
    PathStyle style;
    ErasedPaint erased;                     // taken off again by the eraser
    std::shared_ptr<const PathShape> shape; // kept up to date by reshaped()

    // A closed path of three points or more goes round; of two it is a band between them.
    bool loops() const { return closed && points.size() > 2; }
    bool filled() const { return loops() && style.fill != PathFill::None; }
    // Equal points, smoothness, closing and style (the shape follows from them).
    bool sameAs(const PathItem& other) const;
};

// The path with its shape worked out again: call it after changing anything else.
PathItem reshaped(PathItem path);
// How far the band reaches either side of the curve, the edges included.
double pathHalfWidth(const PathStyle& style, bool filled);

// Whether the path's paint (its band, or an area's inside), erased or not, comes within
// `distance` of `centre`.
bool paintNear(const PathItem& path, QPointF centre, double distance);

// The rectangles the spans reach: where a path changed between `before` and `after` (the same
// style), so that only those are drawn again. Empty when neither changed anything; the whole of
// both when their styles or closings differ.
std::vector<QRect> pathChangedAreas(const PathItem& before, const PathItem& after);

namespace kinds {

// What town_item.h says of every item, for a path: the rectangles its spans reach (an area's
// inside too), hit on its painted shape.
std::vector<QRect> areas(const PathItem& path);
PathItem moved(PathItem path, QPoint delta);
bool contains(const PathItem& path, QPoint at);
QRect frame(const PathItem& path);
std::int64_t ownBytes(const PathItem& path);
std::int64_t sharedBytes(const PathItem& path);
void draw(QPainter& painter, const PathItem& path, const QRect& area, QImage* scratch);
// Drawing it sets the painter's pen and brush.
inline bool keepsPainter(const PathItem&) { return false; }
// Its curve is smoothed at its edges.
inline bool drawsOnlyOpaque(const PathItem&) { return false; }
double drawingWork(const PathItem& path, QSize town);
// "Path", or "Area" for a filled one.
QString kindName(const PathItem& path);

// Its points and style are written out; it has no pictures.
void namePictures(const PathItem& path, ItemPictureNamer& namer);
void describe(const PathItem& path, ItemJsonWriter& writer);
PathItem read(Kind<PathItem>, const QJsonObject& item, ItemMembers& members);
bool attachPictures(PathItem& path, const ItemMembers& members, LoadedPictures& pictures, QString& error);

} // namespace kinds

} // namespace burgolan
