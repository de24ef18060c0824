#include "tools/halo_settings.h"

#include "core/text_halo.h"
#include "platform/settings.h"
#include "town/drawing_style.h"

#include <algorithm>

namespace burgolan {

namespace {
const QString kWidthKey = QStringLiteral("TextHalo/Width");
const QString kColourKey = QStringLiteral("TextHalo/Color");
} // namespace

void loadTextHalo(TextStyle& style)
{
    const auto settings = programSettings();
    // A hand-edited file may hold anything: out-of-range widths are pulled in, bad colours ignored.
    style.HaloWidth = std::clamp(settings->value(kWidthKey, style.HaloWidth).toInt(), 0, kMaxHaloWidth);
    const QColor colour(settings->value(kColourKey).toString());
    if (colour.isValid())
        style.HaloColor = colour;
}

void saveTextHalo(const TextStyle& style)
{
    const auto settings = programSettings();
    settings->setValue(kWidthKey, style.HaloWidth);
    settings->setValue(kColourKey, style.HaloColor.name(QColor::HexArgb));
}

} // namespace burgolan
