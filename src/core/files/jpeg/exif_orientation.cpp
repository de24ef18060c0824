#include "core/files/jpeg/exif_orientation.h"

#include "core/files/orientation.h"

#include <cstring>

namespace burgolan::jpeg {
namespace {

constexpr int kOrientationTag = 0x0112;
constexpr int kShortType = 3;

// Reads of the TIFF structure inside the segment, in its byte order, never past its end.
class TiffBytes {
public:
    TiffBytes(const uchar* data, qsizetype size, bool bigEndian) : data_(data), size_(size), big_(bigEndian) {}
    bool has(qint64 at, qint64 bytes) const { return at >= 0 && bytes >= 0 && at <= size_ && bytes <= size_ - at; }
    quint32 u16(qint64 at) const
    {
        return big_ ? quint32(data_[at]) << 8 | data_[at + 1] : quint32(data_[at + 1]) << 8 | data_[at];
    }
    quint32 u32(qint64 at) const
    {
        return big_ ? u16(at) << 16 | u16(at + 2) : u16(at + 2) << 16 | u16(at);
    }

private:
    const uchar* data_;
    qsizetype size_;
    bool big_;
};

} // namespace

int exifOrientation(const uchar* data, qsizetype size)
{
    constexpr char kExif[] = "Exif\0\0";
    if (!data || size < 6 + 8 || std::memcmp(data, kExif, 6) != 0)
        return 1;
    const uchar* tiff = data + 6;
    const qsizetype tiffSize = size - 6;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    const bool big = tiff[0] == 'M' && tiff[1] == 'M';
    if (!little && !big)
        return 1;
    const TiffBytes in(tiff, tiffSize, big);
    if (in.u16(2) != 42)
        return 1;
    const qint64 directory = in.u32(4);
    if (!in.has(directory, 2))
        return 1;
    const qint64 entries = in.u16(directory);
    // A count that claims more entries than the segment holds is damage: nothing is trusted.
    if (!in.has(directory + 2, entries * 12))
        return 1;
    for (qint64 i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + i * 12;
        if (in.u16(entry) != kOrientationTag)
            continue;
        if (in.u16(entry + 2) != kShortType || in.u32(entry + 4) != 1)
            return 1;
        return uprightOrientation(int(in.u16(entry + 8)));
    }
    return 1;
}

} // namespace burgolan::jpeg
