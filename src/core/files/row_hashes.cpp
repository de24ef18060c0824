#include "core/files/row_hashes.h"

#include "core/files/convert_here.h"

#include <QtEndian>

#if defined(__x86_64__)
#include <xxh_x86dispatch.h> // the widest vectors this processor has
#define BURGOLAN_XXH3 XXH3_64bits_dispatch
#else
#include <xxhash.h>
#define BURGOLAN_XXH3 XXH3_64bits
#endif

#include <system_error>
#include <thread>

namespace burgolan {

void RowHashes::hashRow(int y, const QRgb* row, int width)
{
    rows_[std::size_t(y)] = qToLittleEndian(quint64(BURGOLAN_XXH3(row, std::size_t(width) * 4)));
}

quint64 RowHashes::value() const
{
    return BURGOLAN_XXH3(rows_.data(), rows_.size() * sizeof(quint64));
}

quint64 pixelsXxh3(const QImage& town)
{
    const QImage pixels = town.format() == QImage::Format_RGB32 ? town : convertHere(town, QImage::Format_RGB32);
    RowHashes hashes(pixels.height());
    const auto hashRows = [&](int first, int step) {
        for (int y = first; y < pixels.height(); y += step)
            hashes.hashRow(y, reinterpret_cast<const QRgb*>(pixels.constScanLine(y)), pixels.width());
    };
    std::thread other;
    try {
        other = std::thread(hashRows, 1, 2);
    } catch (const std::system_error&) {
        hashRows(1, 2);
    }
    hashRows(0, 2);
    if (other.joinable())
        other.join();
    return hashes.value();
}

} // namespace burgolan
