#include "town/items/town_item.h"

#include "core/circle_paint.h"
#include "core/image_list.h"
#include "core/grid/grid_geometry.h"
#include "town/items/town_items.h"
#include "town/changed_rects.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace burgolan {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// A picture laid over the town with its top-left at `at`: only the part inside `area` is read.
void drawPart(QPainter& painter, const QImage& picture, QPoint at, const QRect& area)
{
    const QRect part = QRect(at, picture.size()) & area;
    if (!part.isEmpty())
        painter.drawImage(part.topLeft(), picture, part.translated(-at));
}

// The town pixels a grid's lines may colour, merged where they touch: a tenth of the town or
// less, all that a stamped grid changes.
std::vector<QRect> gridPieces(const GridItem& grid)
{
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

// The brush's look (see paintCircle), set up once for all the dabs.
void takeStrokeLook(QPainter& painter, const StrokeItem& stroke)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(stroke.rim, 0));
    painter.setBrush(QBrush(stroke.fill));
}

// Dabs first..last (not included) that reach `area`, in order.
void drawDabs(QPainter& painter, const StrokeItem& stroke, std::size_t first, std::size_t last, const QRect& area)
{
    for (std::size_t k = first; k < last; ++k) {
        const QPointF& c = stroke.dabs[k];
        if (circleBounds(c.x(), c.y(), stroke.radius).intersects(area))
            painter.drawEllipse(c, stroke.radius, stroke.radius);
    }
}

void drawStroke(QPainter& painter, const StrokeItem& stroke, const QRect& area)
{
    takeStrokeLook(painter, stroke);
    drawDabs(painter, stroke, 0, stroke.dabs.size(), area);
}

void drawGrid(QPainter& painter, const GridItem& grid, const QRect& area, QImage* scratch)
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

} // namespace

QImage turnedBuildingPicture(const QImage& original, const BuildingTurn& turn)
{
    if (original.isNull())
        return {};
    QImage turned;
    try {
        // A turn asked for, even by 0 degrees, goes through the rotation's own arithmetic, whose
        // rounding may move pixels; only a building never turned is its bitmap as it is.
        turned = turn.direction == TurnDirection::None
                     ? original
                     : rotateBuilding(original, original.size(), turn.degrees, turn.direction);
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (turn.mirrored && !turned.isNull())
        turned = turned.mirrored(true, false);
    return keyMagenta(turned);
}

std::optional<BuildingItem> turnedBuilding(const BuildingItem& building, const BuildingTurn& turn)
{
    QImage picture = turnedBuildingPicture(building.original, turn);
    if (picture.isNull())
        return std::nullopt;
    BuildingItem turned = building;
    // About the centre: the size difference split, its odd pixel to the right and bottom.
    const QSize grow = picture.size() - building.picture.size();
    turned.topLeft -= QPoint(grow.width() / 2, grow.height() / 2);
    turned.picture = std::move(picture);
    turned.turn = turn;
    return turned;
}

std::vector<QRect> itemAreas(const TownItem& item)
{
    return std::visit(
        Overloaded{
            [](const BuildingItem& b) { return std::vector<QRect>{QRect(b.topLeft, b.picture.size())}; },
            [](const StrokeItem& s) {
                std::vector<QRect> dabs;
                dabs.reserve(s.dabs.size());
                for (const QPointF& c : s.dabs)
                    dabs.push_back(circleBounds(c.x(), c.y(), s.radius));
                return mergeNeighbours(dabs);
            },
            [](const LabelItem& l) { return std::vector<QRect>{QRect(l.sheetTopLeft, l.sheet.size())}; },
            [](const GridItem& g) { return gridPieces(g); },
        },
        item);
}

TownItem movedItem(const TownItem& item, QPoint delta)
{
    return std::visit(Overloaded{
                          [&](BuildingItem b) -> TownItem {
                              b.topLeft += delta;
                              return b;
                          },
                          [&](StrokeItem s) -> TownItem {
                              for (QPointF& c : s.dabs)
                                  c += delta;
                              return s;
                          },
                          [&](LabelItem l) -> TownItem {
                              // Whole pixels: the sheet's lettering lands on the same pixel grid.
                              l.topLeft += delta;
                              l.sheetTopLeft += delta;
                              return l;
                          },
                          [&](const GridItem& g) -> TownItem { return g; },
                      },
                      item);
}

QRect itemFrame(const TownItem& item)
{
    return std::visit(Overloaded{
                          [](const BuildingItem& b) { return QRect(b.topLeft, b.picture.size()); },
                          [](const StrokeItem& s) {
                              QRect bounds;
                              for (const QPointF& c : s.dabs)
                                  bounds |= circleBounds(c.x(), c.y(), s.radius);
                              return bounds;
                          },
                          [](const LabelItem& l) {
                              const QFontMetricsF metrics(l.font);
                              return QRectF(l.topLeft, QSizeF(metrics.horizontalAdvance(l.text), metrics.height()))
                                  .toAlignedRect();
                          },
                          [](const GridItem&) { return QRect(); },
                      },
                      item);
}

bool itemContains(const TownItem& item, QPoint at)
{
    return std::visit(Overloaded{
                          [&](const BuildingItem& b) {
                              const QPoint p = at - b.topLeft;
                              return b.picture.rect().contains(p) && qAlpha(b.picture.pixel(p)) != 0;
                          },
                          [&](const StrokeItem& s) {
                              const QPointF centre(at.x() + 0.5, at.y() + 0.5);
                              const double reach = s.radius + 1.0;
                              return std::any_of(s.dabs.begin(), s.dabs.end(), [&](const QPointF& c) {
                                  const QPointF d = centre - c;
                                  return d.x() * d.x() + d.y() * d.y() <= reach * reach;
                              });
                          },
                          [&](const LabelItem& l) { return itemFrame(l).contains(at); },
                          [](const GridItem&) { return false; },
                      },
                      item);
}

std::int64_t itemBytes(const TownItem& item)
{
    return std::int64_t(sizeof(TownItem))
           + std::visit(Overloaded{
                            [](const BuildingItem&) { return std::int64_t(0); },
                            [](const StrokeItem& s) { return std::int64_t(s.dabs.size() * sizeof(QPointF)); },
                            [](const LabelItem& l) { return std::int64_t(l.sheet.sizeInBytes()); },
                            [](const GridItem&) { return std::int64_t(0); },
                        },
                        item);
}

std::int64_t heldItemBytes(const TownItem& item)
{
    const auto* building = std::get_if<BuildingItem>(&item);
    if (!building)
        return itemBytes(item);
    std::int64_t pictures = building->picture.sizeInBytes();
    if (building->original.constBits() != building->picture.constBits())
        pictures += building->original.sizeInBytes();
    return itemBytes(item) + pictures;
}

void strokeRuns(const StrokeItem& stroke, std::vector<QRect>& runs, std::size_t from)
{
    runs.resize(std::min(runs.size(), from));
    for (std::size_t first = runs.size() * kStrokeRun; first < stroke.dabs.size(); first += kStrokeRun) {
        QRect bounds;
        const std::size_t last = std::min(first + kStrokeRun, stroke.dabs.size());
        for (std::size_t k = first; k < last; ++k)
            bounds |= circleBounds(stroke.dabs[k].x(), stroke.dabs[k].y(), stroke.radius);
        runs.push_back(bounds);
    }
}

void drawStrokeRuns(QPainter& painter, const StrokeItem& stroke, const std::vector<QRect>& runs, const QRect& area)
{
    takeStrokeLook(painter, stroke);
    for (std::size_t run = 0; run < runs.size(); ++run)
        if (runs[run].intersects(area))
            drawDabs(painter, stroke, run * kStrokeRun, std::min((run + 1) * kStrokeRun, stroke.dabs.size()), area);
}

void drawItem(QPainter& painter, const TownItem& item, const QRect& area, QImage* scratch)
{
    std::visit(Overloaded{
                   [&](const BuildingItem& b) { drawPart(painter, b.picture, b.topLeft, area); },
                   [&](const StrokeItem& s) { drawStroke(painter, s, area); },
                   [&](const LabelItem& l) { drawPart(painter, l.sheet, l.sheetTopLeft, area); },
                   [&](const GridItem& g) { drawGrid(painter, g, area, scratch); },
               },
               item);
}

} // namespace burgolan
