#include "core/rotation/building_scale.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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

int scaleStep(int percent, bool up)
{
    static constexpr int kSteps[] = {25, 50, 75, 100, 150, 200, 300, 400};
    if (up) {
        for (const int step : kSteps)
            if (step > percent)
                return step;
        return std::max(percent, kSteps[std::size(kSteps) - 1]);
    }
    for (auto it = std::rbegin(kSteps); it != std::rend(kSteps); ++it)
        if (*it < percent)
            return *it;
    return std::min(percent, kSteps[0]);
}

} // namespace burgolan
