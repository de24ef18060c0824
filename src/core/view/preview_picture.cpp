#include "core/view/preview_picture.h"

#include "core/files/convert_here.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace burgolan {

namespace {

// Source range [first, last) of each of `out` cells spread over `in` source cells.
struct Span {
    int first;
    int last;
};

std::vector<Span> spans(int in, int out)
{
    std::vector<Span> result(out);
    for (int i = 0; i < out; ++i) {
        const int first = int(std::int64_t(i) * in / out);
        const int next = int(std::int64_t(i + 1) * in / out);
        result[i] = {first, std::max(first + 1, next)};
    }
    return result;
}

struct Sums {
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;
};

// Adds the pixels [first, last) of one row. Red and blue share one 32-bit sum in two 16-bit
// lanes, which holds 256 pixels of 255 without a carry, so runs are cut into 256-pixel pieces.
inline void addRun(const QRgb* row, int first, int last, Sums& sums)
{
    while (first < last) {
        const int stop = std::min(last, first + 256);
        std::uint32_t redBlue = 0;
        std::uint32_t green = 0;
        for (int x = first; x < stop; ++x) {
            const std::uint32_t pixel = row[x];
            redBlue += pixel & 0x00ff00ffu;
            green += pixel & 0x0000ff00u;
        }
        sums.red += redBlue >> 16;
        sums.blue += redBlue & 0xffffu;
        sums.green += green >> 8;
        first = stop;
    }
}

} // namespace

QImage previewPicture(const QImage& source, QSize size)
{
    if (source.isNull() || size.isEmpty())
        return {};
    // The town is RGB32 already; other pictures are converted once.
    const bool direct = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32;
    const QImage converted = direct ? QImage() : convertHere(source, QImage::Format_RGB32);
    const QImage& town = direct ? source : converted;
    QImage picture(size, QImage::Format_RGB32);
    if (town.isNull() || picture.isNull())
        return {}; // no memory: the preview shows nothing rather than reading through null rows

    const std::vector<Span> columns = spans(town.width(), size.width());
    const std::vector<Span> rows = spans(town.height(), size.height());
    std::vector<Sums> sums(size.width());
    for (int py = 0; py < size.height(); ++py) {
        std::fill(sums.begin(), sums.end(), Sums{});
        for (int y = rows[py].first; y < rows[py].last; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(town.constScanLine(y));
            for (int px = 0; px < size.width(); ++px)
                addRun(row, columns[px].first, columns[px].last, sums[px]);
        }
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(py));
        const std::uint64_t height = rows[py].last - rows[py].first;
        for (int px = 0; px < size.width(); ++px) {
            const std::uint64_t count = height * std::uint64_t(columns[px].last - columns[px].first);
            const auto mean = [count](std::uint64_t sum) { return int((sum + count / 2) / count); };
            out[px] = qRgb(mean(sums[px].red), mean(sums[px].green), mean(sums[px].blue));
        }
    }
    return picture;
}

} // namespace burgolan
