#include "core/files/bmp/town_rows.h"

#include "core/files/convert_here.h"

#include <algorithm>

namespace burgolan {
namespace {

constexpr qint64 kBatchBytes = qint64(4) << 20;

} // namespace

TownRows::TownRows(const QImage& town)
    : town_(town),
      direct_(town.format() == QImage::Format_RGB32 || town.format() == QImage::Format_ARGB32
              || town.format() == QImage::Format_ARGB32_Premultiplied),
      batchRows_(int(std::clamp<qint64>(kBatchBytes / std::max<qint64>(qint64(town.width()) * 4, 1), 1,
                                        std::max(town.height(), 1))))
{
}

const QRgb* TownRows::row(int y)
{
    if (direct_)
        return reinterpret_cast<const QRgb*>(town_.constScanLine(y));
    if (batchTop_ < 0 || y < batchTop_ || y >= batchTop_ + batch_.height()) {
        batchTop_ = y / batchRows_ * batchRows_;
        const int rows = std::min(batchRows_, town_.height() - batchTop_);
        batch_ = convertHere(town_.copy(0, batchTop_, town_.width(), rows), QImage::Format_RGB32);
        if (batch_.isNull()) {
            batchTop_ = -1;
            return nullptr;
        }
    }
    return reinterpret_cast<const QRgb*>(batch_.constScanLine(y - batchTop_));
}

} // namespace burgolan
