#include "town/items/label_item.h"

#include "core/files/convert_here.h"
#include "town/items/placed_picture.h"
#include "town/town_file/described_fields.h"
#include "town/town_file/item_json.h"

#include <QFontMetricsF>

namespace burgolan {

namespace {

constexpr int kMaxFontLength = 1000;

} // namespace

namespace kinds {

std::vector<QRect> areas(const LabelItem& label)
{
    return {QRect(label.sheetTopLeft, label.sheet.size())};
}

LabelItem moved(LabelItem label, QPoint delta)
{
    // Whole pixels: the sheet's lettering lands on the same pixel grid.
    label.topLeft += delta;
    label.sheetTopLeft += delta;
    return label;
}

bool contains(const LabelItem& label, QPoint at)
{
    return frame(label).contains(at);
}

QRect frame(const LabelItem& label)
{
    const QFontMetricsF metrics(label.font);
    return QRectF(label.topLeft, QSizeF(metrics.horizontalAdvance(label.text), metrics.height())).toAlignedRect();
}

std::int64_t ownBytes(const LabelItem& label)
{
    return std::int64_t(label.sheet.sizeInBytes());
}

std::int64_t sharedBytes(const LabelItem&)
{
    return 0;
}

void draw(QPainter& painter, const LabelItem& label, const QRect& area, QImage*)
{
    drawPlacedPicture(painter, label.sheet, label.sheetTopLeft, area);
}

double drawingWork(const LabelItem& label, QSize town)
{
    return placedPictureWork(label.sheet, label.sheetTopLeft, town);
}

QString kindName(const LabelItem& label)
{
    return QStringLiteral("Label \"%1\"").arg(label.text);
}

void namePictures(const LabelItem& label, ItemPictureNamer& namer)
{
    namer.sheet(label.sheet);
}

void describe(const LabelItem& label, ItemJsonWriter& writer)
{
    using described::colourName;
    JsonText& json = writer.json();
    json.raw("{").key("kind").raw("\"label\",").key("text").string(label.text);
    json.raw(",").key("font").string(label.font.toString()).raw(",").key("ink").string(colourName(label.ink));
    json.raw(",").key("haloWidth").number(label.haloWidth).raw(",").key("haloColour").string(colourName(label.haloColor));
    json.raw(",").key("x").number(label.topLeft.x()).raw(",").key("y").number(label.topLeft.y());
    json.raw(",").key("sheet").plain(writer.sheetMember(label.sheet));
    json.raw(",").key("sheetX").number(label.sheetTopLeft.x()).raw(",").key("sheetY").number(label.sheetTopLeft.y());
    json.raw("}");
}

LabelItem read(Kind<LabelItem>, const QJsonObject& item, ItemMembers& members)
{
    using namespace described;
    LabelItem label;
    label.text = text(item, "text", kMaxLabelTextLength);
    if (!label.font.fromString(text(item, "font", kMaxFontLength)))
        refuse(QStringLiteral("“font” is not a font"));
    label.ink = colour(item, "ink");
    label.haloWidth = whole(item, "haloWidth", 0, kMaxDescribedHaloWidth);
    label.haloColor = colour(item, "haloColour");
    label.topLeft = QPointF(exactCoordinate(item, "x"), exactCoordinate(item, "y"));
    members.picture = member(item, "sheet");
    label.sheetTopLeft = QPoint(coordinate(item, "sheetX"), coordinate(item, "sheetY"));
    return label;
}

bool attachPictures(LabelItem& label, const ItemMembers& members, LoadedPictures& pictures, QString& error)
{
    const QImage* sheet = pictures.picture(members.picture, error);
    if (!sheet)
        return false;
    label.sheet = convertHere(*sheet, QImage::Format_ARGB32_Premultiplied);
    if (label.sheet.isNull()) {
        error = QStringLiteral("there is not enough memory for the label sheet %1").arg(members.picture);
        return false;
    }
    return true;
}

} // namespace kinds

} // namespace burgolan
