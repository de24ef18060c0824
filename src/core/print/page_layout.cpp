#include "core/print/page_layout.h"

#include <QPageLayout>

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Lengths that come out a hair short of a whole number of pixels through rounding still hold it.
constexpr double kSlack = 1e-6;

// Whole town pixels of `scale` units each that fit into `length` units, within 1..town.
int wholePixels(double length, double scale, int town)
{
    const double fit = std::floor(length / scale + kSlack);
    return int(std::clamp(fit, 1.0, double(town)));
}

// Pages of `tile` pixels, `step` apart, that cover `town` pixels.
int pagesAlong(int town, int tile, int step)
{
    return town <= tile ? 1 : 1 + (town - tile + step - 1) / step;
}

} // namespace

Sheet sheetOf(const QPageLayout& layout, int dpi)
{
    const QRect paint = layout.paintRectPixels(dpi);
    const QRect full = layout.fullRectPixels(dpi);
    return {QRectF(full).translated(-QPointF(paint.topLeft())), QSizeF(paint.size()), double(dpi)};
}

QPageLayout pdfPageLayout(const PrintOptions& options, const QPageLayout& printerPage)
{
    if (options.pdfPrinterPage)
        return printerPage;
    return QPageLayout(QPageSize(options.pdfPageSize),
                       options.pdfLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm), QPageLayout::Millimeter);
}

PagePlan planPages(QSize town, const Sheet& sheet, const PrintOptions& options, double naturalDpi, int gridCell)
{
    PagePlan plan;
    const double width = sheet.printable.width();
    const double height = sheet.printable.height();
    if (town.isEmpty() || width <= 0 || height <= 0 || sheet.dpi <= 0) {
        plan.rows_ = plan.columns_ = 0;
        return plan;
    }
    const bool townWide = town.width() > town.height();
    const bool townUpright = town.width() < town.height();
    const bool pageWide = width > height;
    const bool pageUpright = width < height;
    plan.turned_ = options.mode != PrintMode::Natural && options.turnToPage
        && ((townWide && pageUpright) || (townUpright && pageWide));
    plan.townHeight_ = town.height();
    plan.town_ = plan.turned_ ? town.transposed() : town;
    const int w = plan.town_.width();
    const int h = plan.town_.height();

    switch (options.mode) {
    case PrintMode::Natural: {
        plan.scale_ = sheet.dpi / (naturalDpi > 0 ? naturalDpi : 96.0);
        // Every pixel that reaches into the printable area; the edge ones are cut by the paper.
        plan.tile_ = QSize(int(std::min<double>(w, std::ceil(width / plan.scale_))),
                           int(std::min<double>(h, std::ceil(height / plan.scale_))));
        break;
    }
    case PrintMode::Fit: {
        plan.scale_ = std::min(width / w, height / h);
        plan.tile_ = plan.town_;
        plan.origin_ = QPointF((width - w * plan.scale_) / 2, (height - h * plan.scale_) / 2);
        break;
    }
    case PrintMode::Scale: {
        plan.scale_ = sheet.dpi / townPixelsPerInch(options, gridCell);
        plan.tile_ = QSize(wholePixels(width, plan.scale_, w), wholePixels(height, plan.scale_, h));
        break;
    }
    case PrintMode::Poster: {
        plan.poster_ = true;
        plan.scale_ = sheet.dpi / townPixelsPerInch(options, gridCell);
        const double band = kPosterBandMm / kMillimetresPerInch * sheet.dpi;
        // The band only where it leaves at least two thirds of the printable area each way.
        plan.band_ = width >= 6 * band && height >= 6 * band ? band : 0;
        plan.content_ = QRectF(plan.band_, plan.band_, width - 2 * plan.band_, height - 2 * plan.band_);
        plan.tile_ = QSize(wholePixels(plan.content_.width(), plan.scale_, w),
                           wholePixels(plan.content_.height(), plan.scale_, h));
        const double overlapMm = std::clamp(options.overlapMm, 0.0, kMaxOverlapMm);
        const long overlap = std::lround(overlapMm / kMillimetresPerInch * sheet.dpi / plan.scale_);
        const int overlapX = int(std::min<long>(overlap, plan.tile_.width() - 1));
        const int overlapY = int(std::min<long>(overlap, plan.tile_.height() - 1));
        plan.step_ = QSize(plan.tile_.width() - overlapX, plan.tile_.height() - overlapY);
        plan.overlap_ = QSizeF(overlapX * plan.scale_, overlapY * plan.scale_);
        plan.columns_ = pagesAlong(w, plan.tile_.width(), plan.step_.width());
        plan.rows_ = pagesAlong(h, plan.tile_.height(), plan.step_.height());
        plan.origin_ = plan.content_.topLeft();
        break;
    }
    }
    return plan;
}

PrintPage PagePlan::page(int index) const
{
    PrintPage page;
    page.row = index / std::max(1, columns_);
    page.column = index % std::max(1, columns_);
    page.turned = turned_;
    const int left = page.column * step_.width();
    const int top = page.row * step_.height();
    const int right = std::min(town_.width(), left + tile_.width());
    const int bottom = std::min(town_.height(), top + tile_.height());
    page.target = QRectF(origin_, QSizeF((right - left) * scale_, (bottom - top) * scale_));
    // A turned town's pixel (x, y) is laid out at (height - 1 - y, x).
    page.town = turned_ ? QRect(top, townHeight_ - right, bottom - top, right - left)
                        : QRect(left, top, right - left, bottom - top);
    if (!poster_ || band_ <= 0)
        return page;

    // Short lines in the band, never over the town: across the top band where the page's town
    // begins, ends and its overlaps with the neighbours end; likewise down the side bands.
    const QRectF& target = page.target;
    const double gap = band_ / 6;
    std::vector<double> xs{target.left(), target.right()};
    if (overlap_.width() > 0 && page.column > 0)
        xs.push_back(target.left() + overlap_.width());
    if (overlap_.width() > 0 && page.column < columns_ - 1)
        xs.push_back(target.right() - overlap_.width());
    std::vector<double> ys{target.top(), target.bottom()};
    if (overlap_.height() > 0 && page.row > 0)
        ys.push_back(target.top() + overlap_.height());
    if (overlap_.height() > 0 && page.row < rows_ - 1)
        ys.push_back(target.bottom() - overlap_.height());
    for (const double x : xs)
        page.cutMarks.emplace_back(QPointF(x, content_.top() - band_ + gap), QPointF(x, content_.top() - gap));
    for (const double y : ys) {
        page.cutMarks.emplace_back(QPointF(content_.left() - band_ + gap, y), QPointF(content_.left() - gap, y));
        page.cutMarks.emplace_back(QPointF(content_.right() + gap, y), QPointF(content_.right() + band_ - gap, y));
    }
    // The label has the bottom band to itself.
    page.label = QRectF(content_.left(), content_.bottom() + gap, content_.width(), band_ - 2 * gap);
    return page;
}

QString pageLabel(const PrintPage& page)
{
    return QStringLiteral("row %1, column %2").arg(page.row + 1).arg(page.column + 1);
}

} // namespace burgolan
