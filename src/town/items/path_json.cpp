// A path in the town file's description: its points, curve and style, read back within bounds.
#include "town/items/path_item.h"
#include "town/items/path_patterns.h"

#include "town/town_file/described_fields.h"
#include "town/town_file/item_description.h"
#include "town/town_file/item_json.h"

#include <QJsonArray>

#include <cmath>

namespace burgolan::kinds {

namespace {

const char* endsName(PathEnds ends)
{
    return ends == PathEnds::Round ? "round" : "square";
}

const char* fillName(PathFill fill)
{
    switch (fill) {
    case PathFill::None: return "none";
    case PathFill::Colour: return "colour";
    case PathFill::Pattern: return "pattern";
    }
    return "none";
}

bool yesNo(const QJsonObject& item, const char* key)
{
    const QJsonValue value = described::field(item, key);
    if (!value.isBool())
        described::refuse(QStringLiteral("“%1” is neither true nor false").arg(QLatin1String(key)));
    return value.toBool();
}

// One of `names`, by its place in the list.
int oneOf(const QJsonObject& item, const char* key, std::initializer_list<const char*> names)
{
    const QString value = described::text(item, key, 20);
    int k = 0;
    for (const char* name : names) {
        if (value == QLatin1String(name))
            return k;
        ++k;
    }
    described::refuse(QStringLiteral("“%1” is not a known value").arg(QLatin1String(key)));
}

std::vector<QPointF> readPoints(const QJsonObject& item)
{
    using namespace described;
    const QJsonValue points = field(item, "points");
    if (!points.isArray())
        refuse(QStringLiteral("“points” is not a list"));
    const QJsonArray list = points.toArray();
    if (list.isEmpty() || list.size() > kMaxPathPoints)
        refuse(QStringLiteral("a path has no points or more than %1").arg(kMaxPathPoints));
    std::vector<QPointF> read;
    read.reserve(std::size_t(list.size()));
    for (const QJsonValue& point : list) {
        const QJsonArray xy = point.toArray();
        if (!point.isArray() || xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble())
            refuse(QStringLiteral("a path's point is not a pair of numbers"));
        const double x = xy[0].toDouble();
        const double y = xy[1].toDouble();
        if (!(std::abs(x) <= kMaxDescribedCoordinate && std::abs(y) <= kMaxDescribedCoordinate))
            refuse(QStringLiteral("a path's point lies outside -%1..%1").arg(kMaxDescribedCoordinate));
        read.emplace_back(x, y);
    }
    return read;
}

} // namespace

void namePictures(const PathItem&, ItemPictureNamer&) {}

void describe(const PathItem& path, ItemJsonWriter& writer)
{
    using described::colourName;
    const PathStyle& style = path.style;
    JsonText& json = writer.json();
    json.raw("{").key("kind").raw("\"path\",").key("points").raw("[");
    for (std::size_t k = 0; k < path.points.size(); ++k) {
        if (k)
            json.raw(",");
        json.raw("[").number(path.points[k].x()).raw(",").number(path.points[k].y()).raw("]");
    }
    json.raw("],").key("smoothness").number(path.smoothness).raw(",").key("closed").boolean(path.closed);
    json.raw(",").key("width").number(style.width).raw(",").key("colour").string(colourName(style.colour));
    json.raw(",").key("edgeWidth").number(style.edgeWidth).raw(",").key("edgeColour").string(colourName(style.edgeColour));
    json.raw(",").key("dash").number(style.dash).raw(",").key("gap").number(style.gap);
    json.raw(",").key("ends").plain(endsName(style.ends)).raw(",").key("blocksSight").boolean(style.blocksSight);
    json.raw(",").key("fill").plain(fillName(style.fill)).raw(",").key("fillColour").string(colourName(style.fillColour));
    json.raw(",").key("pattern").string(style.pattern);
    describeErased(path.erased, json);
    json.raw("}");
}

PathItem read(Kind<PathItem>, const QJsonObject& item, ItemMembers&)
{
    using namespace described;
    PathItem path;
    path.points = readPoints(item);
    path.smoothness = whole(item, "smoothness", 0, kMaxSmoothness);
    path.closed = yesNo(item, "closed");
    PathStyle& style = path.style;
    style.width = number(item, "width", 1, kMaxPathWidth);
    style.colour = colour(item, "colour");
    style.edgeWidth = number(item, "edgeWidth", 0, kMaxPathEdgeWidth);
    style.edgeColour = colour(item, "edgeColour");
    style.dash = number(item, "dash", 0, kMaxPathDash);
    style.gap = number(item, "gap", 0, kMaxPathDash);
    if (style.dashed() && style.dash + style.gap < kMinPathDashPeriod)
        refuse(QStringLiteral("a path's dash and gap are shorter than %1 pixels").arg(kMinPathDashPeriod));
    style.ends = PathEnds(oneOf(item, "ends", {"round", "square"}));
    style.blocksSight = yesNo(item, "blocksSight");
    style.fill = PathFill(oneOf(item, "fill", {"none", "colour", "pattern"}));
    style.fillColour = colour(item, "fillColour");
    style.pattern = text(item, "pattern", 40);
    if (style.fill == PathFill::Pattern && !pathPatternNames().contains(style.pattern))
        refuse(QStringLiteral("“%1” is not a pattern").arg(style.pattern));
    path.erased = readErased(item);
    return reshaped(std::move(path));
}

bool attachPictures(PathItem&, const ItemMembers&, LoadedPictures&, QString&)
{
    return true;
}

} // namespace burgolan::kinds
