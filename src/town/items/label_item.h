#pragma once
// A label: what it says and how it is lettered, and the sheet its glyphs and halo were laid down
// on (the town's resolution fixes its pixels; it is drawn again from the sheet).
#include "core/curve/curve_text.h"
#include "town/items/item_id.h"
#include "town/items/item_kind.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace burgolan {

// The curve a label is set along, as the path it was set on had it then, and where on it the
// label lies: its middle `centre` along the curve, on it or `distance` above or below it.
struct LabelCurve {
    std::vector<QPointF> points;
    int smoothness = 0;
    bool closed = false;
    double centre = 0;
    CurveSide side = CurveSide::Centre;
    double distance = 0;

    bool operator==(const LabelCurve&) const = default;
};

inline constexpr int kMaxLabelDistance = 1000;

struct LabelItem {
    static constexpr char kJsonKind[] = "label";

    QString text;
    QFont font;
    QColor ink;
    int haloWidth = 0;
    QColor haloColor;
    QPointF topLeft;
    QImage sheet;      // Format_ARGB32_Premultiplied, transparent around the lettering
    QPoint sheetTopLeft;
    // Turned by whole degrees (clockwise on the page) about the middle of its lettering box, or
    // set along a curve (then `topLeft` is where the curve's label was asked for).
    int angle = 0;
    std::optional<LabelCurve> curve = {};
    ItemId follows = 0; // the path it is set along, carried with it; 0: none

    // Lettered straight and level, as every label was before labels turned.
    bool level() const { return angle == 0 && !curve; }
};

namespace kinds {

// What town_item.h says of every item, for a label: its sheet's rectangle, framed and hit by its
// lettering box (not the halo's sheet).
std::vector<QRect> areas(const LabelItem& label);
LabelItem moved(LabelItem label, QPoint delta);
bool contains(const LabelItem& label, QPoint at);
QRect frame(const LabelItem& label);
std::int64_t ownBytes(const LabelItem& label);
std::int64_t sharedBytes(const LabelItem& label);
void draw(QPainter& painter, const LabelItem& label, const QRect& area, QImage* scratch);
// It is a picture laid down: drawing it changes nothing in the painter.
inline bool keepsPainter(const LabelItem&) { return true; }
// Its lettering and halo are smoothed at their edges.
inline bool drawsOnlyOpaque(const LabelItem&) { return false; }
double drawingWork(const LabelItem& label, QSize town);
// Label "its text".
QString kindName(const LabelItem& label);

// Its sheet is a member of its own (numbered in a town file, by content in the journal).
void namePictures(const LabelItem& label, ItemPictureNamer& namer);
void describe(const LabelItem& label, ItemJsonWriter& writer);
LabelItem read(Kind<LabelItem>, const QJsonObject& item, ItemMembers& members);
bool attachPictures(LabelItem& label, const ItemMembers& members, LoadedPictures& pictures, QString& error);

} // namespace kinds

} // namespace burgolan
