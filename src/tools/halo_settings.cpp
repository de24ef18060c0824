#include "tools/halo_settings.h"

#include "core/text_halo.h"
#include "platform/picture_surface.h"
#include "platform/settings.h"

#include <algorithm>

namespace burgolan {

namespace {
const QString kWidthKey = QStringLiteral("TextHalo/Width");
const QString kColourKey = QStringLiteral("TextHalo/Color");
} // namespace

void loadTextHalo(PictureSurface& surface)
{
    const auto settings = programSettings();
    // A hand-edited file may hold anything: out-of-range widths are pulled in, bad colours ignored.
    surface.HaloWidth = std::clamp(settings->value(kWidthKey, surface.HaloWidth).toInt(), 0, kMaxHaloWidth);
    const QColor colour(settings->value(kColourKey).toString());
    if (colour.isValid())
        surface.HaloColor = colour;
}

void saveTextHalo(const PictureSurface& surface)
{
    const auto settings = programSettings();
    settings->setValue(kWidthKey, surface.HaloWidth);
    settings->setValue(kColourKey, surface.HaloColor.name(QColor::HexArgb));
}

} // namespace burgolan
