#include "core/files/bmp/bmp_rle.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace burgolan::bmp {
namespace {

// Reads the compressed bytes in chunks; next() is -1 at the end of the allowed data.
class ByteStream {
public:
    ByteStream(QIODevice& device, qint64 limit) : device_(device), left_(limit) {}

    int next()
    {
        if (pos_ == end_ && !refill())
            return -1;
        return buffer_[pos_++];
    }

private:
    bool refill()
    {
        const qint64 want = std::min<qint64>(left_, kChunk);
        if (want <= 0)
            return false;
        buffer_.resize(std::size_t(want));
        const qint64 got = device_.read(reinterpret_cast<char*>(buffer_.data()), want);
        if (got <= 0)
            return false;
        left_ -= got;
        pos_ = 0;
        end_ = std::size_t(got);
        return true;
    }

    static constexpr qint64 kChunk = qint64(1) << 20;
    QIODevice& device_;
    qint64 left_;
    std::vector<uchar> buffer_;
    std::size_t pos_ = 0, end_ = 0;
};

} // namespace

bool decodeRle(QIODevice& device, const RleStream& stream, const IndexRowSink& sink, QString* error)
{
    const int width = stream.width;
    const int height = stream.height;
    ByteStream in(device, stream.dataBytes);
    std::vector<uchar> row(std::size_t(width), 0);
    int x = 0;
    int y = 0;

    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Hands the current row over and starts the next one blank.
    auto finishRow = [&]() {
        if (sink && !sink(y, row.data()))
            return false;
        std::fill(row.begin(), row.end(), uchar(0));
        ++y;
        x = 0;
        return true;
    };
    auto put = [&](int index) {
        if (index >= stream.paletteSize)
            return false;
        row[std::size_t(x++)] = uchar(index);
        return true;
    };
    const QString badIndex = QStringLiteral("The picture uses a colour past the end of its palette.");

    while (y < height) {
        const int count = in.next();
        const int value = in.next();
        if (value < 0)
            return fail(QStringLiteral("The compressed pixel data ends before the picture does."));
        if (count > 0) {
            // A run of count pixels (RLE4: alternating the two nibbles of value).
            if (count > width - x)
                return fail(QStringLiteral("A run of pixels goes past the end of a row."));
            for (int i = 0; i < count; ++i) {
                const int index = stream.fourBit ? ((i & 1) ? value & 0x0f : value >> 4) : value;
                if (!put(index))
                    return fail(badIndex);
            }
            continue;
        }
        switch (value) {
        case 0: // end of line
            if (!finishRow())
                return false;
            break;
        case 1: // end of picture: the rest stays at index 0
            while (y < height) {
                if (!finishRow())
                    return false;
            }
            return true;
        case 2: { // delta: move right and up
            const int dx = in.next();
            const int dy = in.next();
            if (dy < 0)
                return fail(QStringLiteral("The compressed pixel data ends before the picture does."));
            if (dx > width - x || dy > height - 1 - y)
                return fail(QStringLiteral("A move in the compressed data leaves the picture."));
            const int newX = x + dx;
            for (int i = 0; i < dy; ++i) {
                if (!finishRow())
                    return false;
            }
            x = newX;
            break;
        }
        default: { // value literal pixels, padded to a 16-bit boundary
            if (value > width - x)
                return fail(QStringLiteral("A run of pixels goes past the end of a row."));
            const int bytes = stream.fourBit ? (value + 1) / 2 : value;
            int pixel = 0;
            for (int b = 0; b < bytes; ++b) {
                const int byte = in.next();
                if (byte < 0)
                    return fail(QStringLiteral("The compressed pixel data ends before the picture does."));
                if (stream.fourBit) {
                    if (!put(byte >> 4))
                        return fail(badIndex);
                    if (++pixel < value && !put(byte & 0x0f))
                        return fail(badIndex);
                    ++pixel;
                } else if (!put(byte)) {
                    return fail(badIndex);
                }
            }
            if ((bytes & 1) && in.next() < 0)
                return fail(QStringLiteral("The compressed pixel data ends before the picture does."));
            break;
        }
        }
    }
    return true;
}

} // namespace burgolan::bmp
