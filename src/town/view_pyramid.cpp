#include "town/view_pyramid.h"

#include "core/side_by_side.h"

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

// Rounded mean of a channel sum over n pixels.
int mean(quint32 sum, quint32 n)
{
    return int((sum + n / 2) / n);
}

// Reduced pixels [first, last] of row `y` whose blocks lie wholly inside the source, summed with
// red and blue packed in one word: a block of up to 16 x 16 pixels sums to at most 65280 per
// channel, which fits the 16 bits each has. Same results as the pixel-by-pixel sums, several
// times faster, which is what a first zoom-out of a huge town waits for.
void reduceWholeBlocks(const QImage& source, QRgb* out, int factor, int y, int first, int last, QPoint origin,
                       std::vector<quint32>& redBlue, std::vector<quint32>& green)
{
    const std::size_t count = std::size_t(last - first + 1);
    std::fill_n(redBlue.begin(), count, 0u);
    std::fill_n(green.begin(), count, 0u);
    const int firstRow = (y + origin.y()) * factor;
    for (int sy = firstRow; sy < firstRow + factor; ++sy) {
        const auto* pixel = reinterpret_cast<const QRgb*>(source.constScanLine(sy)) + (first + origin.x()) * factor;
        for (std::size_t i = 0; i < count; ++i) {
            quint32 rb = 0, g = 0;
            for (int k = 0; k < factor; ++k, ++pixel) {
                rb += *pixel & 0x00ff00ffu;
                g += (*pixel >> 8) & 0xffu;
            }
            redBlue[i] += rb;
            green[i] += g;
        }
    }
    const quint32 n = quint32(factor * factor);
    for (std::size_t i = 0; i < count; ++i)
        out[first + int(i)] = qRgb(mean(redBlue[i] >> 16, n), mean(green[i], n), mean(redBlue[i] & 0xffffu, n));
}

// Reduced pixel (x, y) of `reduced` stands for block (x, y) + origin of `source`. The caller has
// detached `reduced`: two threads may fill separate rows of it.
void reduceBlocks(const QImage& source, QImage& reduced, int factor, const QRect& area, QPoint origin)
{
    const QRect target = area & reduced.rect();
    if (target.isEmpty())
        return;
    std::vector<Sums> sums(std::size_t(target.width()));
    std::vector<quint32> redBlue(std::size_t(target.width())), green(std::size_t(target.width()));
    // Columns whose blocks are whole: those that end inside the source.
    const int wholeColumnsEnd = std::min(target.right() + 1, source.width() / factor - origin.x());
    for (int y = target.top(); y <= target.bottom(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(const_cast<uchar*>(reduced.constScanLine(y)));
        const int firstRow = (y + origin.y()) * factor;
        const int endRow = std::min(firstRow + factor, source.height());
        int from = target.left();
        if (factor <= 16 && endRow - firstRow == factor && wholeColumnsEnd > from) {
            reduceWholeBlocks(source, out, factor, y, from, wholeColumnsEnd - 1, origin, redBlue, green);
            from = wholeColumnsEnd;
        }
        if (from > target.right())
            continue;
        std::fill(sums.begin(), sums.end(), Sums{});
        for (int sy = firstRow; sy < endRow; ++sy) {
            const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
            for (int x = from; x <= target.right(); ++x) {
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
        for (int x = from; x <= target.right(); ++x) {
            const Sums& s = sums[std::size_t(x - target.left())];
            out[x] = s.n ? qRgb(mean(s.r, s.n), mean(s.g, s.n), mean(s.b, s.n)) : qRgb(0, 0, 0);
        }
    }
}

// reduceBlocks over `area`, in two bands of rows on two threads when the area covers enough
// source pixels to pay for a thread.
void reduceBlocksInBands(const QImage& source, QImage& reduced, int factor, const QRect& area, QPoint origin)
{
    reduced.bits(); // detach once, before any band writes
    const QRect target = area & reduced.rect();
    constexpr qint64 kBandPixels = qint64(8) << 20;
    if (target.height() < 2 || qint64(target.width()) * target.height() * factor * factor < kBandPixels) {
        reduceBlocks(source, reduced, factor, target, origin);
        return;
    }
    const QRect upper(target.left(), target.top(), target.width(), target.height() / 2);
    const QRect lower(target.left(), upper.bottom() + 1, target.width(), target.height() - upper.height());
    runSideBySide([&] { reduceBlocks(source, reduced, factor, lower, origin); },
                  [&] { reduceBlocks(source, reduced, factor, upper, origin); });
}

} // namespace

void reduceArea(const QImage& source, QImage& reduced, int factor, const QRect& area)
{
    reduceBlocksInBands(source, reduced, factor, area, QPoint(0, 0));
}

QImage reducedBlocks(const QImage& source, int factor, const QRect& blocks)
{
    QImage result(blocks.size(), QImage::Format_RGB32);
    if (!result.isNull())
        reduceBlocksInBands(source, result, factor, result.rect(), blocks.topLeft());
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
