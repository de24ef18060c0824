#include "town/items/stroke_item.h"

#include "core/circle_paint.h"
#include "town/changed_rects.h"
#include "town/items/drawing_work.h"
#include "town/town_file/described_fields.h"
#include "town/town_file/item_json.h"

#include <QJsonArray>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

// Measured with TownItems::addAll on a 4000 x 4000 town of one colour (RelWithDebInfo), a dab of
// radius r: 42 ns (r = 0), 210 (1), 970 (5), 1920 (15), 2320 ns (30); most of it goes row by row,
// so a dab costs a little for itself, more for each row and a little per pixel.
constexpr double kDabWork = 50;
constexpr double kDabRowWork = 60;
constexpr double kDabPixelWork = 0.2;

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

} // namespace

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

namespace kinds {

std::vector<QRect> areas(const StrokeItem& stroke)
{
    std::vector<QRect> dabs;
    dabs.reserve(stroke.dabs.size());
    for (const QPointF& c : stroke.dabs)
        dabs.push_back(circleBounds(c.x(), c.y(), stroke.radius));
    return mergeNeighbours(dabs);
}

StrokeItem moved(StrokeItem stroke, QPoint delta)
{
    for (QPointF& c : stroke.dabs)
        c += delta;
    stroke.erased.move(delta);
    return stroke;
}

bool contains(const StrokeItem& stroke, QPoint at)
{
    const QPointF centre(at.x() + 0.5, at.y() + 0.5);
    if (erasedAt(stroke.erased, centre))
        return false;
    const double reach = stroke.radius + 1.0;
    return std::any_of(stroke.dabs.begin(), stroke.dabs.end(), [&](const QPointF& c) {
        const QPointF d = centre - c;
        return d.x() * d.x() + d.y() * d.y() <= reach * reach;
    });
}

QRect frame(const StrokeItem& stroke)
{
    QRect bounds;
    for (const QPointF& c : stroke.dabs)
        bounds |= circleBounds(c.x(), c.y(), stroke.radius);
    return bounds;
}

std::int64_t ownBytes(const StrokeItem& stroke)
{
    return std::int64_t((stroke.dabs.size() + stroke.erased.dabCount()) * sizeof(QPointF));
}

std::int64_t sharedBytes(const StrokeItem&)
{
    return 0;
}

void draw(QPainter& painter, const StrokeItem& stroke, const QRect& area, QImage*)
{
    const auto paint = [&](QPainter& onto, const QRect& part) {
        takeStrokeLook(onto, stroke);
        drawDabs(onto, stroke, 0, stroke.dabs.size(), part);
    };
    if (stroke.erased.empty())
        paint(painter, area);
    else
        drawErased(painter, stroke.erased, area, paint);
}

double drawingWork(const StrokeItem& stroke, QSize town)
{
    const double side = 2 * std::ceil(std::max(0.0, stroke.radius)) + 1;
    const double inTown = kDabWork + kDabRowWork * side + kDabPixelWork * side * side;
    const QRectF reach = QRectF(QPointF(0, 0), QSizeF(town)).adjusted(-side, -side, side, side);
    double work = kItemWork;
    for (const QPointF& dab : stroke.dabs)
        work += reach.contains(dab) ? inTown : kDabWork;
    if (!stroke.erased.empty())
        work += erasedWork(stroke.erased, frame(stroke), town);
    return work;
}

QString kindName(const StrokeItem&)
{
    return QStringLiteral("Stroke");
}

void namePictures(const StrokeItem&, ItemPictureNamer&) {}

void describe(const StrokeItem& stroke, ItemJsonWriter& writer)
{
    using described::colourName;
    JsonText& json = writer.json();
    json.raw("{").key("kind").raw("\"stroke\",").key("rim").string(colourName(stroke.rim));
    json.raw(",").key("fill").string(colourName(stroke.fill)).raw(",").key("radius").number(stroke.radius);
    json.raw(",").key("dabs").raw("[");
    for (std::size_t k = 0; k < stroke.dabs.size(); ++k) {
        if (k)
            json.raw(",");
        json.raw("[").number(stroke.dabs[k].x()).raw(",").number(stroke.dabs[k].y()).raw("]");
    }
    json.raw("]");
    describeErased(stroke.erased, json);
    if (stroke.intoBase)
        json.raw(",").key("intoBase").boolean(true);
    json.raw("}");
}

StrokeItem read(Kind<StrokeItem>, const QJsonObject& item, ItemMembers&)
{
    using namespace described;
    StrokeItem stroke;
    stroke.rim = colour(item, "rim");
    stroke.fill = colour(item, "fill");
    // No brush paints wider: a larger radius only asks for work.
    stroke.radius = number(item, "radius", 0, kMaxBrushRadius);
    const QJsonValue dabs = field(item, "dabs");
    if (!dabs.isArray())
        refuse(QStringLiteral("“dabs” is not a list"));
    const QJsonArray list = dabs.toArray();
    if (list.size() > kMaxDabsPerStroke)
        refuse(QStringLiteral("a stroke has more than %1 dabs").arg(kMaxDabsPerStroke));
    stroke.dabs.reserve(std::size_t(list.size()));
    for (const QJsonValue& dab : list) {
        const QJsonArray xy = dab.toArray();
        if (!dab.isArray() || xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble())
            refuse(QStringLiteral("a dab is not a pair of numbers"));
        const double x = xy[0].toDouble();
        const double y = xy[1].toDouble();
        if (!(std::abs(x) <= kMaxDescribedCoordinate && std::abs(y) <= kMaxDescribedCoordinate))
            refuse(QStringLiteral("a dab lies outside -%1..%1").arg(kMaxDescribedCoordinate));
        stroke.dabs.emplace_back(x, y);
    }
    stroke.erased = readErased(item);
    if (item.contains(QLatin1String("intoBase"))) {
        const QJsonValue into = item.value(QLatin1String("intoBase"));
        if (!into.isBool())
            refuse(QStringLiteral("“intoBase” is neither true nor false"));
        stroke.intoBase = into.toBool();
    }
    return stroke;
}

bool attachPictures(StrokeItem&, const ItemMembers&, LoadedPictures&, QString&)
{
    return true;
}

} // namespace kinds

} // namespace burgolan
