#include "town/items/erased_paint.h"

#include "core/circle_paint.h"
#include "town/items/drawing_work.h"
#include "town/items/square_sheets.h"
#include "town/town_file/described_fields.h"
#include "town/town_file/item_description.h"
#include "town/town_file/json_text.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace burgolan {

std::size_t ErasedPaint::dabCount() const
{
    std::size_t count = 0;
    for (const EraseRun& run : runs)
        count += run.dabs.size();
    return count;
}

void ErasedPaint::add(const std::vector<QPointF>& dabs, double radius)
{
    if (dabs.empty())
        return;
    if (runs.empty() || runs.back().radius != radius)
        runs.push_back({radius, {}});
    runs.back().dabs.insert(runs.back().dabs.end(), dabs.begin(), dabs.end());
}

void ErasedPaint::move(QPoint delta)
{
    for (EraseRun& run : runs)
        for (QPointF& dab : run.dabs)
            dab += delta;
}

std::vector<QRect> erasedChange(const ErasedPaint& before, const ErasedPaint& after)
{
    std::vector<QRect> changed;
    std::size_t run = 0;
    while (run < before.runs.size() && run < after.runs.size() && before.runs[run] == after.runs[run])
        ++run;
    std::size_t common = 0; // dabs of the first differing run that both have
    if (run < before.runs.size() && run < after.runs.size() && before.runs[run].radius == after.runs[run].radius) {
        const auto& a = before.runs[run].dabs;
        const auto& b = after.runs[run].dabs;
        while (common < a.size() && common < b.size() && a[common] == b[common])
            ++common;
    }
    for (const ErasedPaint* paint : {&before, &after})
        for (std::size_t k = run; k < paint->runs.size(); ++k) {
            const EraseRun& r = paint->runs[k];
            for (std::size_t d = k == run ? common : 0; d < r.dabs.size(); ++d)
                changed.push_back(circleBounds(r.dabs[d].x(), r.dabs[d].y(), r.radius));
        }
    return changed;
}

void drawErased(QPainter& painter, const ErasedPaint& erased, const QRect& area,
                const std::function<void(QPainter&, const QRect&)>& draw)
{
    drawOnSquareSheets(painter, area, 1.0, [&](QPainter& sheet, const QRect& part) {
        draw(sheet, part);
        sheet.setCompositionMode(QPainter::CompositionMode_Clear);
        for (const EraseRun& run : erased.runs)
            for (const QPointF& dab : run.dabs)
                if (circleBounds(dab.x(), dab.y(), run.radius).intersects(part))
                    paintCircle(sheet, dab, run.radius, Qt::black, true, Qt::black);
    });
}

void describeErased(const ErasedPaint& erased, JsonText& json)
{
    if (erased.empty())
        return;
    json.raw(",").key("erased").raw("[");
    for (std::size_t k = 0; k < erased.runs.size(); ++k) {
        const EraseRun& run = erased.runs[k];
        json.raw(k ? ",{" : "{").key("radius").number(run.radius).raw(",").key("dabs").raw("[");
        for (std::size_t d = 0; d < run.dabs.size(); ++d)
            json.raw(d ? ",[" : "[").number(run.dabs[d].x()).raw(",").number(run.dabs[d].y()).raw("]");
        json.raw("]}");
    }
    json.raw("]");
}

ErasedPaint readErased(const QJsonObject& item)
{
    using namespace described;
    ErasedPaint erased;
    if (!item.contains(QLatin1String("erased")))
        return erased;
    const QJsonValue runs = item.value(QLatin1String("erased"));
    if (!runs.isArray())
        refuse(QStringLiteral("“erased” is not a list"));
    qsizetype dabs = 0;
    for (const QJsonValue& value : runs.toArray()) {
        const QJsonObject run = object(value, QStringLiteral("an erased run"));
        // The eraser is the brush's size.
        EraseRun read{number(run, "radius", 0, kMaxBrushRadius), {}};
        const QJsonValue list = field(run, "dabs");
        if (!list.isArray())
            refuse(QStringLiteral("“dabs” is not a list"));
        dabs += list.toArray().size();
        if (dabs > kMaxDabsPerStroke)
            refuse(QStringLiteral("an item has more than %1 erased dabs").arg(kMaxDabsPerStroke));
        for (const QJsonValue& dab : list.toArray()) {
            const QJsonArray xy = dab.toArray();
            if (!dab.isArray() || xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble()
                || !(std::abs(xy[0].toDouble()) <= kMaxDescribedCoordinate && std::abs(xy[1].toDouble()) <= kMaxDescribedCoordinate))
                refuse(QStringLiteral("an erased dab is not a pair of numbers within -%1..%1").arg(kMaxDescribedCoordinate));
            read.dabs.emplace_back(xy[0].toDouble(), xy[1].toDouble());
        }
        erased.runs.push_back(std::move(read));
    }
    return erased;
}

bool erasedAt(const ErasedPaint& erased, QPointF at)
{
    for (const EraseRun& run : erased.runs)
        for (const QPointF& dab : run.dabs) {
            const QPointF d = at - dab;
            if (d.x() * d.x() + d.y() * d.y() <= run.radius * run.radius)
                return true;
        }
    return false;
}

double erasedWork(const ErasedPaint& erased, const QRect& frame, QSize town)
{
    // A dab cleared costs about what it costs painted (stroke_item.cpp), the sheet about 2 ns a
    // pixel to fill and lay over.
    constexpr double kDabWork = 300;
    constexpr double kSheetPixelWork = 2;
    const QRect drawn = frame & QRect(QPoint(0, 0), town);
    double work = kSheetPixelWork * double(drawn.width()) * double(drawn.height());
    for (const EraseRun& run : erased.runs)
        work += (kDabWork + 0.2 * (2 * run.radius + 1) * (2 * run.radius + 1)) * double(run.dabs.size());
    return work;
}

} // namespace burgolan
