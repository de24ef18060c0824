#include "town/view_pyramid.h"

#include <algorithm>
#include <vector>

namespace burgolan {

namespace {

struct Sums {
    quint32 r = 0, g = 0, b = 0, n = 0;
};

QSize reducedSize(QSize size, int factor)
{
    return {(size.width() + factor - 1) / factor, (size.height() + factor - 1) / factor};
}

// The reduced rectangle whose blocks hold every pixel of `rect`.
QRect blocksOf(const QRect& rect, int factor)
{
    return QRect(QPoint(rect.left() / factor, rect.top() / factor),
                 QPoint(rect.right() / factor, rect.bottom() / factor));
}

} // namespace

namespace {

// Reduced pixel (x, y) of `reduced` stands for block (x, y) + origin of `source`.
void reduceBlocks(const QImage& source, QImage& reduced, int factor, const QRect& area, QPoint origin)
{
    const QRect target = area & reduced.rect();
    if (target.isEmpty())
        return;
    std::vector<Sums> sums(std::size_t(target.width()));
    for (int y = target.top(); y <= target.bottom(); ++y) {
        std::fill(sums.begin(), sums.end(), Sums{});
        const int firstRow = (y + origin.y()) * factor;
        const int endRow = std::min(firstRow + factor, source.height());
        for (int sy = firstRow; sy < endRow; ++sy) {
            const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
            for (int x = target.left(); x <= target.right(); ++x) {
                Sums& s = sums[std::size_t(x - target.left())];
                const int firstColumn = (x + origin.x()) * factor;
                const int endColumn = std::min(firstColumn + factor, source.width());
                for (int sx = firstColumn; sx < endColumn; ++sx) {
                    const QRgb p = row[sx];
                    s.r += qRed(p);
                    s.g += qGreen(p);
                    s.b += qBlue(p);
                    ++s.n;
                }
            }
        }
        auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(y));
        for (int x = target.left(); x <= target.right(); ++x) {
            const Sums& s = sums[std::size_t(x - target.left())];
            const quint32 half = s.n / 2;
            out[x] = s.n ? qRgb(int((s.r + half) / s.n), int((s.g + half) / s.n), int((s.b + half) / s.n))
                         : qRgb(0, 0, 0);
        }
    }
}

} // namespace

void reduceArea(const QImage& source, QImage& reduced, int factor, const QRect& area)
{
    reduceBlocks(source, reduced, factor, area, QPoint(0, 0));
}

QImage reducedBlocks(const QImage& source, int factor, const QRect& blocks)
{
    QImage result(blocks.size(), QImage::Format_RGB32);
    if (!result.isNull())
        reduceBlocks(source, result, factor, result.rect(), blocks.topLeft());
    return result;
}

QImage reduced(const QImage& source, int factor)
{
    QImage result(reducedSize(source.size(), factor), QImage::Format_RGB32);
    if (!result.isNull())
        reduceArea(source, result, factor, result.rect());
    return result;
}

void ViewPyramid::build(const QImage& town)
{
    levels_.clear();
    if (town.isNull())
        return;
    QImage level = reduced(town, 4);
    while (!level.isNull()) {
        levels_.push_back(level);
        if (level.width() == 1 && level.height() == 1)
            break;
        level = reduced(level, 2);
    }
}

void ViewPyramid::update(const QImage& town, const QRect& changed)
{
    if (levels_.empty())
        return;
    QRect area = blocksOf(changed & town.rect(), 4);
    if (area.isEmpty())
        return;
    reduceArea(town, levels_[0], 4, area);
    for (std::size_t k = 1; k < levels_.size(); ++k) {
        area = blocksOf(area, 2);
        reduceArea(levels_[k - 1], levels_[k], 2, area);
    }
}

qint64 ViewPyramid::bytes() const
{
    qint64 total = 0;
    for (const QImage& level : levels_)
        total += level.sizeInBytes();
    return total;
}

} // namespace burgolan
