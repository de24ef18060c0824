#include "town/items/grid_item.h"

#include "core/grid/grid_geometry.h"
#include "town/changed_rects.h"
#include "town/items/drawing_work.h"
#include "town/items/town_items.h"
#include "town/town_file/described_fields.h"
#include "town/town_file/item_json.h"

#include <QPainter>

#include <algorithm>

namespace burgolan {

namespace {

// Measured with TownItems::addAll on a 4000 x 4000 town (RelWithDebInfo): the whole town composed
// band by band, 2.3 to 4.6 ns a town pixel for squares of any cell, and for hexagons 4.1 (cell 16)
// up to 27.5 ns (cell 4), their lines growing as 1/cell^2.
constexpr double kGridPixelWork = 4;
constexpr double kGridLineWork = 400; // per town pixel, over the cell's side squared

} // namespace

namespace kinds {

std::vector<QRect> areas(const GridItem& grid)
{
    // The town pixels its lines may colour, merged where they touch: a tenth of the town or
    // less, all that a stamped grid changes.
    const QRect town(QPoint(0, 0), grid.town);
    std::vector<QRect> pieces;
    for (const QLine& line : gridLines(grid.look.geometry, town.adjusted(-1, -1, 1, 1))) {
        // A slanted line's pixels may step one past its end points' box.
        const int slack = line.dx() != 0 && line.dy() != 0 ? 1 : 0;
        const QRect piece = QRect(line.p1(), line.p2()).normalized().adjusted(-slack, -slack, slack, slack) & town;
        if (!piece.isEmpty())
            pieces.push_back(piece);
    }
    return mergeNeighbours(pieces);
}

GridItem moved(GridItem grid, QPoint)
{
    return grid;
}

bool contains(const GridItem&, QPoint)
{
    return false;
}

QRect frame(const GridItem&)
{
    return {};
}

std::int64_t ownBytes(const GridItem&)
{
    return 0;
}

std::int64_t sharedBytes(const GridItem&)
{
    return 0;
}

void draw(QPainter& painter, const GridItem& grid, const QRect& area, QImage* scratch)
{
    // The lines go down opaque on a layer that is then laid over at the grid's opacity, so
    // crossings are no darker than lines. The layer reaches a cell past the part drawn each way,
    // past the town's edges too: no line is longer than a cell (but for straight ones, which come
    // out the same however they are cut), so none through the part is cut. A slanted line cut by
    // a layer's edge would be stepped from where the cut falls, and its pixels would depend on
    // where the part lies; uncut, every part of the grid is drawn as the whole grid is. Tall
    // parts are drawn a band of rows at a time, so the layer stays small.
    const QRect town(QPoint(0, 0), grid.town);
    const QRect part = area & town;
    if (part.isEmpty())
        return;
    const int band = drawBandRows(grid.town.width());
    const int reach = gridLineReach(grid.look.geometry.cell, 1.0);
    painter.save();
    painter.setOpacity(std::clamp(grid.look.opacity, 0, 100) / 100.0);
    for (int top = part.top(); top <= part.bottom(); top += band) {
        const QRect wanted = part & QRect(part.left(), top, part.width(), band);
        const QRect cut = wanted.adjusted(-reach, -reach, reach, reach);
        // A band's layer is tens of megabytes on a wide town: its memory is reused from band to
        // band, where new memory would be brought in page by page each time.
        if (scratch && (scratch->width() < cut.width() || scratch->height() < cut.height()))
            *scratch = QImage(cut.size(), QImage::Format_ARGB32_Premultiplied);
        QImage layer = scratch ? QImage(scratch->bits(), cut.width(), cut.height(), scratch->bytesPerLine(),
                                        QImage::Format_ARGB32_Premultiplied)
                               : QImage(cut.size(), QImage::Format_ARGB32_Premultiplied);
        if (layer.isNull() || (scratch && scratch->isNull()))
            break;
        layer.fill(Qt::transparent);
        drawGridLines(layer, grid.look, cut, 1.0);
        painter.drawImage(wanted.topLeft(), layer, wanted.translated(-cut.topLeft()));
    }
    painter.restore();
}

double drawingWork(const GridItem& grid, QSize)
{
    const double cell = std::max(1, grid.look.geometry.cell);
    return kItemWork + double(grid.town.width()) * grid.town.height() * (kGridPixelWork + kGridLineWork / (cell * cell));
}

QString kindName(const GridItem&)
{
    return QStringLiteral("Grid");
}

void namePictures(const GridItem&, ItemPictureNamer&) {}

void describe(const GridItem& grid, ItemJsonWriter& writer)
{
    JsonText& json = writer.json();
    json.raw("{").key("kind").raw("\"grid\",").key("shape");
    json.plain(QByteArray(grid.look.geometry.shape == GridShape::Hex ? "hex" : "square"));
    json.raw(",").key("cell").number(grid.look.geometry.cell);
    json.raw(",").key("offsetX").number(grid.look.geometry.offset.x());
    json.raw(",").key("offsetY").number(grid.look.geometry.offset.y());
    json.raw(",").key("colour").string(described::colourName(grid.look.colour));
    json.raw(",").key("opacity").number(grid.look.opacity);
    json.raw(",").key("townWidth").number(grid.town.width()).raw(",").key("townHeight").number(grid.town.height());
    json.raw("}");
}

GridItem read(Kind<GridItem>, const QJsonObject& item, ItemMembers&)
{
    using namespace described;
    GridItem grid;
    const QString shape = text(item, "shape", 6);
    if (shape != QLatin1String("square") && shape != QLatin1String("hex"))
        refuse(QStringLiteral("“shape” is neither square nor hex"));
    grid.look.geometry.shape = shape == QLatin1String("hex") ? GridShape::Hex : GridShape::Square;
    grid.look.geometry.cell = whole(item, "cell", kMinGridCell, kMaxGridCell);
    grid.look.geometry.offset = QPoint(coordinate(item, "offsetX"), coordinate(item, "offsetY"));
    grid.look.colour = colour(item, "colour");
    grid.look.opacity = whole(item, "opacity", 0, 100);
    grid.town = townSize(item, "townWidth", "townHeight");
    return grid;
}

bool attachPictures(GridItem&, const ItemMembers&, LoadedPictures&, QString&)
{
    return true;
}

} // namespace kinds

} // namespace burgolan
