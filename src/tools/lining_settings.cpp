#include "tools/lining_settings.h"

#include "platform/settings.h"

#include <algorithm>

namespace burgolan {

namespace {
const QString kSides = QStringLiteral("Lining/Sides");
const QString kSetback = QStringLiteral("Lining/Setback");
const QString kGap = QStringLiteral("Lining/Gap");
const QString kJitter = QStringLiteral("Lining/Jitter");
} // namespace

LiningOptions loadLiningOptions()
{
    const auto settings = programSettings();
    LiningOptions options;
    const int sides = settings->value(kSides, int(options.sides)).toInt();
    if (sides >= int(StreetSides::Left) && sides <= int(StreetSides::Both))
        options.sides = StreetSides(sides);
    options.setback = std::clamp(settings->value(kSetback, options.setback).toInt(), 0, kMaxLiningSpacing);
    options.gap = std::clamp(settings->value(kGap, options.gap).toInt(), 0, kMaxLiningSpacing);
    options.jitter = std::clamp(settings->value(kJitter, options.jitter).toInt(), 0, kMaxLiningJitter);
    return options;
}

void saveLiningOptions(const LiningOptions& options)
{
    const auto settings = programSettings();
    settings->setValue(kSides, int(options.sides));
    settings->setValue(kSetback, int(options.setback));
    settings->setValue(kGap, int(options.gap));
    settings->setValue(kJitter, int(options.jitter));
}

} // namespace burgolan
