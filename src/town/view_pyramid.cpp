#include "town/view_pyramid.h"

#include "core/files/bmp/town_image.h"
#include "core/side_by_side.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <optional>
#include <vector>

namespace burgolan {

namespace {

struct Sums {
    quint32 r = 0, g = 0, b = 0, n = 0;
};

} // namespace

QSize reducedSize(QSize size, int factor)
{
    return {(size.width() + factor - 1) / factor, (size.height() + factor - 1) / factor};
}

QRect blocksOf(const QRect& rect, int factor)
{
    return QRect(QPoint(rect.left() / factor, rect.top() / factor),
                 QPoint(rect.right() / factor, rect.bottom() / factor));
}

namespace {

// Rounded mean of a channel sum over n pixels.
int mean(quint32 sum, quint32 n)
{
    return int((sum + n / 2) / n);
}

// Halving, the most common reduction (the halved town, every pyramid level but the first): out[i]
// is the rounded mean of top[2i], top[2i+1], bottom[2i] and bottom[2i+1], channel by channel,
// four at a time in 16-bit lanes.
void halvePairs(const QRgb* top, const QRgb* bottom, QRgb* out, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i two = _mm_set1_epi16(2);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    auto load = [](const QRgb* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    // Two output pixels from four columns of both rows: sums of the column pairs, rounded down
    // to 8 bits after adding two.
    auto halveFour = [&](__m128i a, __m128i b) {
        const __m128i left = _mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i right = _mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        const __m128i sums = _mm_add_epi16(_mm_unpacklo_epi64(left, right), _mm_unpackhi_epi64(left, right));
        return _mm_srli_epi16(_mm_add_epi16(sums, two), 2);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i first = halveFour(load(top + 2 * i), load(bottom + 2 * i));
        const __m128i second = halveFour(load(top + 2 * i + 4), load(bottom + 2 * i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_packus_epi16(first, second), opaque));
    }
#endif
    for (; i < count; ++i) {
        const QRgb p[4] = {top[2 * i], top[2 * i + 1], bottom[2 * i], bottom[2 * i + 1]};
        auto channel = [&](int shift) {
            int sum = 2;
            for (QRgb q : p)
                sum += int((q >> shift) & 0xffu);
            return sum / 4;
        };
        out[i] = qRgb(channel(16), channel(8), channel(0));
    }
}

// Reduced pixels [first, last] of row `y` whose blocks lie wholly inside the source, summed with
// red and blue packed in one word: a block of up to 16 x 16 pixels sums to at most 65280 per
// channel, which fits the 16 bits each has. Same results as the pixel-by-pixel sums, several
// times faster, which is what a first zoom-out of a huge town waits for.
void reduceWholeBlocks(const QImage& source, QRgb* out, int factor, int y, int first, int last, QPoint origin,
                       std::vector<quint32>& redBlue, std::vector<quint32>& green)
{
    const std::size_t count = std::size_t(last - first + 1);
    if (factor == 2) {
        const int top = (y + origin.y()) * 2;
        const int column = (first + origin.x()) * 2;
        halvePairs(reinterpret_cast<const QRgb*>(source.constScanLine(top)) + column,
                   reinterpret_cast<const QRgb*>(source.constScanLine(top + 1)) + column, out + first, int(count));
        return;
    }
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

QImage viewPicture(QSize size)
{
    // On the same kind of memory as the town, so that reading a level costs what reading the
    // town does rather than a page-table walk every few rows. Rows start an odd number of cache
    // lines apart: at a power-of-two distance (a level of a 32767-pixel town is 8192 wide) the
    // rows a view reads would all fall into the same few cache sets and miss on every repaint.
    constexpr int kLinePixels = 16;
    int stride = (size.width() + kLinePixels - 1) / kLinePixels * kLinePixels;
    if ((stride / kLinePixels) % 2 == 0)
        stride += kLinePixels;
    if (std::optional<QImage> rows = allocateTownImage(stride, size.height())) {
        auto* holder = new QImage(std::move(*rows));
        QImage picture(holder->bits(), size.width(), size.height(), holder->bytesPerLine(), QImage::Format_RGB32,
                       [](void* held) { delete static_cast<QImage*>(held); }, holder);
        if (!picture.isNull())
            return picture;
        delete holder; // QImage refused the buffer and will never call the cleanup function
    }
    return QImage(size, QImage::Format_RGB32);
}

void reduceArea(const QImage& source, QImage& reduced, int factor, const QRect& area, QPoint origin)
{
    reduceBlocksInBands(source, reduced, factor, area, origin);
}

QImage reducedBlocks(const QImage& source, int factor, const QRect& blocks)
{
    QImage result = viewPicture(blocks.size());
    if (!result.isNull())
        reduceBlocksInBands(source, result, factor, result.rect(), blocks.topLeft());
    return result;
}

QImage reduced(const QImage& source, int factor)
{
    QImage result = viewPicture(reducedSize(source.size(), factor));
    if (!result.isNull())
        reduceArea(source, result, factor, result.rect());
    return result;
}

void ViewPyramid::build(const QImage& town, const std::function<void(int done, int total)>& progress)
{
    levels_.clear();
    if (town.isNull())
        return;
    // The first level reads every town pixel: it is made in bands of rows, telling `progress`
    // after each. The rest read a sixteenth as much together and come as one last step.
    QImage level = viewPicture(reducedSize(town.size(), 4));
    if (level.isNull())
        return;
    const int band = (level.height() + kBuildSteps - 2) / (kBuildSteps - 1);
    for (int top = 0, step = 1; top < level.height(); top += band, ++step) {
        reduceArea(town, level, 4, QRect(0, top, level.width(), std::min(band, level.height() - top)));
        if (progress)
            progress(step, kBuildSteps);
    }
    while (!level.isNull()) {
        levels_.push_back(level);
        if (level.width() == 1 && level.height() == 1)
            break;
        level = reduced(level, 2);
    }
    if (progress)
        progress(kBuildSteps, kBuildSteps);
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
