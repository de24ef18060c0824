/*
 * Gives labels what the town asks of every item: their area, hit test, frame, drawing, and their
 * description in and out of JSON. Drawing and area use the finished sheet, while hit test and
 * frame are worked out afresh from the text, font, angle and curve. Loading takes two steps:
 * reading fills in everything but the sheet and notes its member name, then attaching the pictures
 * supplies the pixels. Members written out and read back must agree in name and in what a left-out
 * one means.
 */
#include "town/items/label_item.h"

#include "core/files/convert_here.h"
#include "town/items/label_lettering.h"
#include "town/items/path_item.h"
#include "town/items/placed_picture.h"
#include "town/town_file/described_fields.h"
#include "town/town_file/item_json.h"

#include <QFontMetricsF>
#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

// The longest font description accepted when a label is read.
constexpr int kMaxFontLength = 1000;

// These words are what `readCurve` matches against, so both must change together.
const char* sideName(CurveSide side)
{
    switch (side) {
    case CurveSide::Centre: return "centre";
    case CurveSide::Above: return "above";
    case CurveSide::Below: return "below";
    }
    return "centre";
}

// Starts with a comma: it continues an object that is still open and already has a member.
void describeCurve(const LabelCurve& curve, JsonText& json)
{
    json.raw(",").key("curve").raw("{").key("points").raw("[");
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
        if (k)
            json.raw(",");
        json.raw("[").number(curve.points[k].x()).raw(",").number(curve.points[k].y()).raw("]");
    }
    json.raw("],").key("smoothness").number(curve.smoothness).raw(",").key("closed").boolean(curve.closed);
    json.raw(",").key("centre").number(curve.centre).raw(",").key("side").plain(sideName(curve.side));
    json.raw(",").key("distance").number(curve.distance).raw("}");
}

LabelCurve readCurve(const QJsonObject& object)
{
    using namespace described;
    LabelCurve curve;
    const QJsonValue points = field(object, "points");
    const QJsonArray list = points.toArray();
    // A value that is no array turns into an empty list, so the type is tested as well as the
    // length.
    if (!points.isArray() || list.size() < 2 || list.size() > kMaxPathPoints)
        refuse(QStringLiteral("a label's curve has fewer than 2 points or more than %1").arg(kMaxPathPoints));
    for (const QJsonValue& point : list) {
        const QJsonArray xy = point.toArray();
        // Written as a negated `<=` so that a NaN, which fails every comparison, is refused too.
        if (!point.isArray() || xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble()
            || !(std::abs(xy[0].toDouble()) <= kMaxDescribedCoordinate && std::abs(xy[1].toDouble()) <= kMaxDescribedCoordinate))
            refuse(QStringLiteral("a label's curve has a point that is not a pair of numbers within -%1..%1").arg(kMaxDescribedCoordinate));
        curve.points.emplace_back(xy[0].toDouble(), xy[1].toDouble());
    }
    curve.smoothness = whole(object, "smoothness", 0, kMaxSmoothness);
    const QJsonValue closed = field(object, "closed");
    if (!closed.isBool())
        refuse(QStringLiteral("“closed” is neither true nor false"));
    curve.closed = closed.toBool();
    // Along a curve no longer than the town's coordinates reach.
    curve.centre = number(object, "centre", -4 * kMaxDescribedCoordinate, 4 * kMaxDescribedCoordinate * kMaxPathPoints);
    const QString side = text(object, "side", 10);
    if (side == QLatin1String("centre"))
        curve.side = CurveSide::Centre;
    else if (side == QLatin1String("above"))
        curve.side = CurveSide::Above;
    else if (side == QLatin1String("below"))
        curve.side = CurveSide::Below;
    else
        refuse(QStringLiteral("“side” is not centre, above or below"));
    curve.distance = number(object, "distance", 0, kMaxLabelDistance);
    return curve;
}

} // namespace

namespace kinds {

// The whole sheet counts, its transparent margin and halo included, because that is the rectangle
// drawing may touch.
std::vector<QRect> areas(const LabelItem& label)
{
    return {QRect(label.sheetTopLeft, label.sheet.size())};
}

LabelItem moved(LabelItem label, QPoint delta)
{
    // Whole pixels: the sheet's lettering lands on the same pixel grid.
    label.topLeft += delta;
    // Lettering box, sheet and curve must shift together, or the frame and hit test would part
    // from the drawn pixels. The curve's `centre` and `distance` are measured from the curve
    // itself and stay as they are.
    label.sheetTopLeft += delta;
    if (label.curve)
        for (QPointF& p : label.curve->points)
            p += delta;
    return label;
}

bool contains(const LabelItem& label, QPoint at)
{
    // A level label is hit anywhere in its frame. A turned or curved one is hit only inside a
    // letter's own box, as its upright frame can hold wide empty corners.
    if (label.level())
        return frame(label).contains(at);
    // The middle of the pixel is tested, not its corner: pixel (4, 7) is tried at (4.5, 7.5).
    const QPointF centre(at.x() + 0.5, at.y() + 0.5);
    const std::vector<QPolygonF> boxes = letterBoxes(label);
    return std::any_of(boxes.begin(), boxes.end(), [&](const QPolygonF& box) { return box.containsPoint(centre, Qt::OddEvenFill); });
}

QRect frame(const LabelItem& label)
{
    if (!label.level()) {
        QRectF bounds;
        for (const QPolygonF& box : letterBoxes(label))
            bounds |= box.boundingRect();
        // Rounded outward, so that a box from 10.25 to 40.5 gives a frame from 10 to 41 and no
        // part is cut off.
        return bounds.toAlignedRect();
    }
    const QFontMetricsF metrics(label.font);
    // Measured from the font, not from the sheet, so the halo does not widen the frame.
    return QRectF(label.topLeft, QSizeF(metrics.horizontalAdvance(label.text), metrics.height())).toAlignedRect();
}

std::int64_t ownBytes(const LabelItem& label)
{
    // The sheet's pixels are all that is counted, and they are charged wholly to this label; the
    // shared count is therefore 0.
    return std::int64_t(label.sheet.sizeInBytes());
}

std::int64_t sharedBytes(const LabelItem&)
{
    return 0;
}

// The sheet already holds lettering and halo, so drawing needs neither the font nor the scratch
// image.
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
    // The same sheet that `describe` refers to by its member name.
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
    // A level label is described as labels always were.
    if (label.angle != 0)
        json.raw(",").key("angle").number(label.angle);
    // Curve and followed path are left out when there is none; `read` then keeps the defaults, no
    // curve and 0.
    if (label.curve)
        describeCurve(*label.curve, json);
    if (label.follows != 0)
        json.raw(",").key("follows").number(static_cast<long long>(label.follows));
    json.raw("}");
}

// The label comes back without its sheet: only the member's name is kept, for `attachPictures` to
// load.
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
    // The lettering box may start at a fraction of a pixel, while the sheet below lies on whole
    // pixels.
    label.topLeft = QPointF(exactCoordinate(item, "x"), exactCoordinate(item, "y"));
    members.picture = member(item, "sheet");
    label.sheetTopLeft = QPoint(coordinate(item, "sheetX"), coordinate(item, "sheetY"));
    // Left out means 0, so a description without angle or curve reads as a level label.
    if (item.contains(QLatin1String("angle")))
        label.angle = whole(item, "angle", -359, 359);
    if (item.contains(QLatin1String("curve")))
        label.curve = readCurve(object(item.value(QLatin1String("curve")), QStringLiteral("“curve”")));
    if (item.contains(QLatin1String("follows"))) {
        // Ids are whole numbers below 2^53 in a description; one naming no path is simply not
        // followed.
        const double follows = number(item, "follows", 0, 9007199254740992.0);
        // Numbers arrive as doubles: 3.5 has floor 3 and is refused, where the cast below would
        // quietly name path 3.
        if (follows != std::floor(follows))
            refuse(QStringLiteral("“follows” is not a whole number"));
        label.follows = ItemId(follows);
    }
    return label;
}

bool attachPictures(LabelItem& label, const ItemMembers& members, LoadedPictures& pictures, QString& error)
{
    // Nothing in the label has changed yet if the picture cannot be had.
    const QImage* sheet = pictures.picture(members.picture, error);
    if (!sheet)
        return false;
    // Brought to the format the label's sheet is declared to have, whatever format the picture was
    // loaded in.
    label.sheet = convertHere(*sheet, QImage::Format_ARGB32_Premultiplied);
    // A null result is told as lack of memory, and the label is then left without a sheet.
    if (label.sheet.isNull()) {
        error = QStringLiteral("there is not enough memory for the label sheet %1").arg(members.picture);
        return false;
    }
    return true;
}

} // namespace kinds

} // namespace burgolan
