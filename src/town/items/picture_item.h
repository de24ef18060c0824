#pragma once
// A picture placed on the town as it was read (File > Place Picture...): its transparency kept,
// magenta an ordinary colour (unlike a building's), its top-left in town pixels.
#include "town/items/item_kind.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace burgolan {

struct PictureItem {
    static constexpr char kJsonKind[] = "picture";

    // Format_ARGB32_Premultiplied where it has transparency, Format_RGB32 where it has none; its
    // pixels are shared with the town's other copies of it (pasted ones).
    QImage picture;
    QPoint topLeft;
};

// `picture` placed with its middle at town pixel `centre` (a pixel of the town) on a town of
// `town`. A picture wider or taller than the town keeps only the part that lies on it, so that
// the town file can hold it (no member picture is larger than its town). Null picture when there
// is no memory for that part.
PictureItem pictureCentredOn(const QImage& picture, QPoint centre, QSize town);

namespace kinds {

// What town_item.h says of every item, for a placed picture: its rectangle, hit by its visible
// pixels; its picture is shared with the town's other copies of it, like a building's.
std::vector<QRect> areas(const PictureItem& placed);
PictureItem moved(PictureItem placed, QPoint delta);
bool contains(const PictureItem& placed, QPoint at);
QRect frame(const PictureItem& placed);
std::int64_t ownBytes(const PictureItem& placed);
std::int64_t sharedBytes(const PictureItem& placed);
void draw(QPainter& painter, const PictureItem& placed, const QRect& area, QImage* scratch);
// It is a picture laid down: drawing it changes nothing in the painter.
inline bool keepsPainter(const PictureItem&) { return true; }
// Whether its picture is opaque or fully clear at every pixel.
bool drawsOnlyOpaque(const PictureItem& placed);
double drawingWork(const PictureItem& placed, QSize town);
// "Picture".
QString kindName(const PictureItem& placed);

// Its picture is a member named by content.
void namePictures(const PictureItem& placed, ItemPictureNamer& namer);
void describe(const PictureItem& placed, ItemJsonWriter& writer);
PictureItem read(Kind<PictureItem>, const QJsonObject& item, ItemMembers& members);
bool attachPictures(PictureItem& placed, const ItemMembers& members, LoadedPictures& pictures, QString& error);

} // namespace kinds

} // namespace burgolan
