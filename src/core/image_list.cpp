#include "core/image_list.h"

#include "core/files/convert_here.h"
#include "core/rotation/building_scale.h"

#include <algorithm>

namespace burgolan {

QImage keyMagenta(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage opaque = convertHere(picture, QImage::Format_RGB32);
    QImage keyed(opaque.size(), QImage::Format_ARGB32_Premultiplied);
    if (opaque.isNull() || keyed.isNull())
        return {};
    for (int y = 0; y < opaque.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x) {
            const QRgb pixel = in[x] | 0xFF000000u;
            out[x] = pixel == kMaskColor ? 0u : pixel;
        }
    }
    return keyed;
}

void ImageList::remove()
{
    picture_ = QImage();
    keyed_ = QImage();
}

bool ImageList::add(const QImage& picture)
{
    QImage keyed = scaledPicture(keyMagenta(picture), scale_);
    if (keyed.isNull() && !picture.isNull())
        return false;
    picture_ = picture;
    keyed_ = std::move(keyed);
    return true;
}

bool ImageList::replace(const QImage& picture)
{
    remove();
    const QSize size = picture.isNull() || scale_ == kFullScale ? picture.size() : scaledSize(picture.size(), scale_);
    ImageWidth = size.width();
    ImageHeight = size.height();
    if (add(picture))
        return true;
    ImageWidth = 0;
    ImageHeight = 0;
    return false;
}

bool ImageList::setScale(int percent)
{
    percent = std::clamp(percent, kMinBuildingScale, kMaxBuildingScale);
    if (percent == scale_)
        return true;
    scale_ = percent;
    return isEmpty() || replace(QImage(picture_));
}

} // namespace burgolan
