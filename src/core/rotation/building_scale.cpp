#include "core/rotation/building_scale.h"

#include <algorithm>
#include <cmath>

namespace burgolan {

QSize scaledSize(QSize size, int percent)
{
    const auto side = [percent](int pixels) { return std::max(1, int(std::lround(double(pixels) * percent / kFullScale))); };
    return QSize(side(size.width()), side(size.height()));
}

QImage scaledPicture(const QImage& keyed, int percent)
{
    if (percent == kFullScale || keyed.isNull())
        return keyed;
    const QImage premultiplied = keyed.format() == QImage::Format_ARGB32_Premultiplied
                                     ? keyed
                                     : keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return premultiplied.scaled(scaledSize(keyed.size(), percent), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace burgolan
