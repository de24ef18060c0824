#include "town/town_file/picture_budget.h"

#include <algorithm>

namespace burgolan {

namespace {

// A building's bitmap is at most 4096 pixels a side, 5793 turned: a picture or label sheet may
// be as large as that, or as the town.
constexpr int kLargestPictureOnAnyTown = 5800;
// The pictures together: this many pixels, and this many more for every byte they are packed
// into (a building's picture packs a few times, a label's mostly clear sheet a hundred or so; a
// hostile one a thousand).
constexpr qint64 kPicturePixels = qint64(64) << 20;
constexpr qint64 kPicturePixelsPerPackedByte = 64;

} // namespace

std::optional<QString> PictureBudget::admit(const QString& name, QSize size, qint64 packedBytes)
{
    if (size.width() > std::max(town_.width(), kLargestPictureOnAnyTown)
        || size.height() > std::max(town_.height(), kLargestPictureOnAnyTown))
        return QStringLiteral("%1 claims a picture of %2 x %3 pixels, larger than the town it stands in")
            .arg(name)
            .arg(size.width())
            .arg(size.height());
    pixels_ += qint64(size.width()) * size.height();
    packedBytes_ += packedBytes;
    if (pixels_ > kPicturePixels + kPicturePixelsPerPackedByte * packedBytes_)
        return QStringLiteral("the items' pictures claim %1 million pixels, more than their %2 KB can honestly hold")
            .arg(pixels_ / 1'000'000)
            .arg(packedBytes_ / 1024);
    return std::nullopt;
}

} // namespace burgolan
