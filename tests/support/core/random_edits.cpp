#include "support/core/random_edits.h"

#include "core/text_halo.h"
#include "support/core/item_pictures.h"
#include "town/grid_stamp.h"
#include "town/items/following_labels.h"
#include "town/items/path_patterns.h"
#include "town/lining/lining_obstacles.h"
#include "town/lining/street_lining.h"
#include "town/town_painter.h"

namespace burgolan::testing {

QImage magentaBitmap(int width, int height)
{
    QImage bitmap(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, x + 2 * y < 6 ? qRgb(255, 0, 255) : qRgb(40 + 7 * x, 90 + 5 * y, 60));
    return bitmap;
}

RandomEdits::RandomEdits(TownDocument& document, quint32 seed)
    : document_(document)
    , random_(seed)
    , more_(seed ^ 0x9e3779b9u)
    , pictures_{keyedBuilding(23, 17, qRgb(180, 40, 40)), keyedBuilding(9, 31, qRgb(40, 40, 190))}
    , bitmap_(magentaBitmap(27, 14))
{
}

RandomEdits::Kind RandomEdits::next()
{
    pick_ = random_.bounded(100);
    if (pick_ >= 65 && pick_ < 85)
        kind_ = document_.canUndo() ? Kind::Undo : Kind::Nothing;
    else if (pick_ >= 97)
        kind_ = document_.canRedo() ? Kind::Redo : Kind::Nothing;
    else
        kind_ = Kind::Edit;
    return kind_;
}

QString RandomEdits::perform()
{
    switch (kind_) {
    case Kind::Undo:
        document_.undo();
        return QStringLiteral("undo");
    case Kind::Redo:
        document_.redo();
        return QStringLiteral("redo");
    case Kind::Nothing:
        return QStringLiteral("nothing");
    case Kind::Edit:
        break;
    }
    return edit();
}

QPoint RandomEdits::somewhere(int margin)
{
    const QSize size = document_.size();
    return {random_.bounded(-margin, size.width() + margin), random_.bounded(-margin, size.height() + margin)};
}

QColor RandomEdits::colour()
{
    return QColor::fromRgb(random_.generate() | 0xFF000000u);
}

BuildingTurn RandomEdits::someTurn()
{
    const int degrees = random_.bounded(0, 360);
    const TurnDirection direction = random_.bounded(2) ? TurnDirection::Clockwise : TurnDirection::Counterclockwise;
    return BuildingTurn{degrees, degrees == 0 ? TurnDirection::None : direction, random_.bounded(2) == 1};
}

QString RandomEdits::edit()
{
    // Now and then the layers change, or new items go onto another layer.
    if (random_.bounded(8) == 0)
        return layerEdit();
    if (pick_ >= 85 && document_.items().count() > 0) {
        // Move, remove, change or reorder some items: as a drag would, several moves in one step.
        const std::vector<ItemId> all = document_.items().ids();
        std::vector<ItemId> ids{all[random_.bounded(quint32(all.size()))]};
        if (random_.bounded(3) == 0)
            ids.push_back(all[random_.bounded(quint32(all.size()))]);
        const int what = random_.bounded(4);
        if (what == 2)
            return change(ids);
        if (what == 3) {
            document_.reorderItems(ids, random_.bounded(2) == 0, QStringLiteral("Reorder"));
            return QStringLiteral("reorder");
        }
        if (what == 0) {
            document_.beginEdit(QStringLiteral("Move"));
            for (int k = random_.bounded(1, 4); k > 0; --k)
                document_.moveItems(ids, QPoint(random_.bounded(-40, 41), random_.bounded(-40, 41)));
            document_.endEdit();
            return QStringLiteral("move");
        }
        document_.removeItems(ids, QStringLiteral("Delete"));
        return QStringLiteral("remove");
    }
    const int pick = pick_ % 65;
    if (pick < 25) {
        if (random_.bounded(2)) {
            stampPicture(document_, somewhere(), pictures_[random_.bounded(2)]);
        } else {
            // A building that can be turned again: its bitmap and turn are kept; now and then
            // stamped at another building scale.
            const BuildingTurn turn = someTurn();
            const int scale = more_.bounded(4) == 0 ? int(more_.bounded(25, 301)) : kFullScale;
            stampPicture(document_, somewhere(), buildingPicture(bitmap_, turn, scale),
                         BuildingSource{bitmap_, turn, QStringLiteral("Mill")}, scale);
        }
        return QStringLiteral("building");
    }
    if (pick < 50) {
        const double radius = random_.bounded(1, 9);
        const QColor rim = colour();
        const QColor fill = random_.bounded(2) ? rim : colour();
        document_.beginEdit(QStringLiteral("Draw"));
        QPointF at = somewhere();
        for (int drag = random_.bounded(1, 6); drag > 0; --drag) {
            std::vector<QPointF> dabs;
            for (int d = random_.bounded(1, 12); d > 0; --d) {
                // Rough edges: the jitter is in the dabs as painted.
                at += QPointF(random_.bounded(-6, 7) + random_.generateDouble() / 3, random_.bounded(-6, 7));
                dabs.push_back(at);
            }
            if (dabs.size() == 1)
                paintDab(document_, dabs.front(), radius, rim, fill);
            else
                paintDabs(document_, dabs, radius, rim, fill);
        }
        document_.endEdit();
        return QStringLiteral("stroke");
    }
    if (pick < 56) {
        if (more_.bounded(4) == 0)
            if (const QString lined = lineAStreet(); !lined.isEmpty())
                return lined;
        return path();
    }
    if (pick < 62) {
        TextStyle style;
        style.HaloWidth = random_.bounded(0, kMaxHaloWidth + 1);
        style.HaloColor = colour();
        style.Font.setItalic(random_.bounded(2) == 1);
        if (random_.bounded(3) == 0 && labelAlongAPath(style))
            return QStringLiteral("label along a path");
        printLabel(document_, QPointF(somewhere()) + QPointF(0.5, 0.25), QStringLiteral("Mill Street"), style, colour());
        return QStringLiteral("label");
    }
    GridLook grid;
    grid.geometry = GridGeometry{random_.bounded(2) ? GridShape::Square : GridShape::Hex, int(random_.bounded(9, 40)),
                                 QPoint(random_.bounded(0, 9), random_.bounded(0, 9))};
    grid.colour = colour();
    grid.opacity = random_.bounded(20, 101);
    stampGrid(document_, grid);
    return QStringLiteral("grid");
}

// A layer added, changed, moved or taken out, items moved onto another, or another layer made
// the one new items go onto.
QString RandomEdits::layerEdit()
{
    const std::vector<TownLayer> layers = document_.items().layers();
    const LayerId some = layers[random_.bounded(quint32(layers.size()))].id;
    switch (random_.bounded(6)) {
    case 0:
        document_.apply(AddLayer{0, LayerLook{QStringLiteral("Layer")}, random_.bounded(quint32(layers.size() + 1))},
                        QStringLiteral("Add Layer"));
        return QStringLiteral("add layer");
    case 1: {
        const std::vector<ItemId> all = document_.items().ids();
        if (all.empty())
            return QStringLiteral("nothing");
        std::vector<ItemEdit> moves{MoveToLayer{all[random_.bounded(quint32(all.size()))], some}};
        if (random_.bounded(2))
            moves.push_back(MoveToLayer{all[random_.bounded(quint32(all.size()))], some});
        document_.apply(std::move(moves), QStringLiteral("Move to Layer"));
        return QStringLiteral("move to layer");
    }
    case 2: {
        LayerLook look = document_.items().findLayer(some)->look;
        const int what = random_.bounded(3);
        if (what == 0)
            look.visible = !look.visible;
        else if (what == 1)
            look.opacity = random_.bounded(2) ? kFullOpacity : random_.bounded(0, kFullOpacity);
        else
            look.locked = !look.locked;
        document_.apply(ChangeLayer{some, look}, QStringLiteral("Layer"));
        return QStringLiteral("change layer");
    }
    case 3:
        document_.apply(MoveLayer{some, random_.bounded(quint32(layers.size()))}, QStringLiteral("Move Layer"));
        return QStringLiteral("move layer");
    case 4:
        // Only an empty layer goes, and never the last.
        document_.apply(RemoveLayer{some}, QStringLiteral("Delete Layer"));
        return QStringLiteral("remove layer");
    default:
        document_.setCurrentLayer(some);
        return QStringLiteral("current layer");
    }
}

// A label set along one of the town's paths, following it.
bool RandomEdits::labelAlongAPath(const TextStyle& style)
{
    std::vector<ItemId> paths;
    for (const ItemId id : document_.items().ids())
        if (const auto* path = std::get_if<PathItem>(document_.items().find(id)); path && path->points.size() > 1)
            paths.push_back(id);
    if (paths.empty())
        return false;
    const ItemId id = paths[random_.bounded(quint32(paths.size()))];
    const PathItem& path = std::get<PathItem>(*document_.items().find(id));
    std::optional<LabelItem> label = letteredLabel(document_.size(), path.points.front(), QStringLiteral("River Bran"), style, colour());
    if (!label)
        return false;
    label->curve = curveOf(path, random_.bounded(60), CurveSide(random_.bounded(3)), random_.bounded(0, 12));
    label->follows = id;
    std::optional<LabelItem> along = letteredAgain(document_.size(), *label);
    return along && document_.addItem(std::move(*along), QStringLiteral("Text Along Path")) != 0;
}

// Houses along one of the town's paths as Line the Street places them: one step of buildings on
// the current layer, none over another path's band, another building or each other. Empty when
// there is no path to line or nothing would be placed.
QString RandomEdits::lineAStreet()
{
    std::vector<ItemId> paths;
    for (const ItemId id : document_.items().ids())
        if (const auto* path = std::get_if<PathItem>(document_.items().find(id)); path && path->points.size() > 1)
            paths.push_back(id);
    if (paths.empty() || !document_.currentLayerTakesDrawing())
        return {};
    const ItemId id = paths[more_.bounded(quint32(paths.size()))];
    const PathItem street = std::get<PathItem>(*document_.items().find(id));
    LiningOptions options;
    options.sides = StreetSides(more_.bounded(3));
    options.setback = more_.bounded(0, 8);
    options.gap = more_.bounded(0, 10);
    options.jitter = more_.bounded(0, 6);
    options.scale = more_.bounded(3) == 0 ? int(more_.bounded(25, 301)) : kFullScale;
    options.seed = more_.generate();
    const std::vector<LiningHouse> houses{{bitmap_, QStringLiteral("Mill")},
                                          {magentaBitmap(12, 9), QStringLiteral("Shed")}};
    const LiningBlocked blocked = [&](const BuildingItem& house) {
        return liningBlocked(document_.items(), id, house);
    };
    std::vector<ItemEdit> edits;
    for (BuildingItem& house : lineStreet(street, houses, options, blocked))
        edits.emplace_back(AddItem{0, TownItem(std::move(house)), OrderPlace::top(), document_.currentLayer()});
    if (edits.empty())
        return {};
    document_.apply(std::move(edits), QStringLiteral("Line the Street"));
    return QStringLiteral("line the street");
}

PathStyle RandomEdits::pathStyle()
{
    PathStyle style;
    style.width = random_.bounded(1, 40) + random_.generateDouble();
    style.colour = colour();
    if (random_.bounded(3) == 0)
        style.colour.setAlpha(random_.bounded(40, 255));
    style.edgeWidth = random_.bounded(3) ? random_.bounded(0, 6) : 0;
    style.edgeColour = colour();
    if (random_.bounded(4) == 0) {
        style.dash = random_.bounded(2, 20);
        style.gap = random_.bounded(2, 12);
    }
    style.ends = random_.bounded(2) ? PathEnds::Round : PathEnds::Square;
    style.fill = PathFill(random_.bounded(3));
    style.fillColour = colour();
    style.pattern = pathPatternNames()[random_.bounded(quint32(pathPatternNames().size()))];
    return style;
}

// A path of a few points near one another, open or closed, a band or an area.
QString RandomEdits::path()
{
    PathItem path;
    QPointF at = somewhere();
    for (int k = random_.bounded(1, 9); k > 0; --k) {
        path.points.push_back(at);
        at += QPointF(random_.bounded(-60, 61) + random_.generateDouble(), random_.bounded(-60, 61));
    }
    path.smoothness = random_.bounded(0, kMaxSmoothness + 1);
    path.closed = path.points.size() > 2 && random_.bounded(2);
    path.style = pathStyle();
    document_.addItem(reshaped(std::move(path)), QStringLiteral("Path"));
    return QStringLiteral("path");
}

// A path with a point moved, put in or taken out, or restyled, as the selection tool changes it.
PathItem RandomEdits::changedPath(PathItem path)
{
    const auto k = std::size_t(random_.bounded(quint32(path.points.size())));
    switch (random_.bounded(5)) {
    case 4:
        path.erased.add({path.points[k] + QPointF(random_.bounded(-5, 6), 0.5), path.points[k] + QPointF(3, 4)},
                        random_.bounded(1, 9));
        break;
    case 0:
        if (path.points.size() > 2) {
            path.points.erase(path.points.begin() + std::ptrdiff_t(k));
            break;
        }
        [[fallthrough]];
    case 1:
        path.points.insert(path.points.begin() + std::ptrdiff_t(k), path.points[k] + QPointF(random_.bounded(-30, 31), 7.5));
        break;
    case 2:
        path.style = pathStyle();
        break;
    default:
        path.points[k] += QPointF(random_.bounded(-30, 31) + 0.25, random_.bounded(-30, 31));
        break;
    }
    return reshaped(std::move(path));
}

// A turned building, a relettered or restyled label, a stroke with paint erased: each item's new
// version in its place.
QString RandomEdits::change(const std::vector<ItemId>& ids)
{
    std::vector<std::pair<ItemId, TownItem>> changes;
    for (const ItemId id : ids) {
        const TownItem* item = document_.items().find(id);
        if (const auto* building = std::get_if<BuildingItem>(item)) {
            // Turned, and now and then scaled.
            std::optional<BuildingItem> turned = turnedBuilding(*building, someTurn());
            if (turned && random_.bounded(3) == 0)
                turned = scaledBuilding(*turned, int(random_.bounded(25, 301)));
            if (turned)
                changes.emplace_back(id, std::move(*turned));
        } else if (const auto* stroke = std::get_if<StrokeItem>(item)) {
            // The eraser takes some of its paint off.
            StrokeItem erased = *stroke;
            const QPointF at = stroke->dabs[random_.bounded(quint32(stroke->dabs.size()))];
            erased.erased.add({at, at + QPointF(2.5, -1)}, random_.bounded(1, 9));
            changes.emplace_back(id, std::move(erased));
        } else if (const auto* path = std::get_if<PathItem>(item)) {
            changes.emplace_back(id, changedPath(*path));
        } else if (const auto* label = std::get_if<LabelItem>(item)) {
            LabelItem restyled = *label;
            restyled.text = random_.bounded(2) ? QStringLiteral("Mill Stret") : QStringLiteral("Market Square");
            restyled.ink = colour();
            restyled.haloWidth = random_.bounded(0, kMaxHaloWidth + 1);
            if (random_.bounded(3) == 0)
                restyled.angle = random_.bounded(-359, 360);
            if (auto lettered = letteredAgain(document_.size(), restyled))
                changes.emplace_back(id, std::move(*lettered));
        }
    }
    document_.replaceItems(changes, QStringLiteral("Change"));
    return QStringLiteral("change");
}

} // namespace burgolan::testing
