#include "tools/path_settings.h"

#include "core/curve/path_curve.h"
#include "platform/settings.h"
#include "town/items/path_patterns.h"

#include <algorithm>

namespace burgolan {

namespace {

const QString kPresetsGroup = QStringLiteral("PathPresets/");
const QString kLastGroup = QStringLiteral("PathTool/");

QString endsName(PathEnds ends)
{
    return ends == PathEnds::Square ? QStringLiteral("square") : QStringLiteral("round");
}

QString fillName(PathFill fill)
{
    switch (fill) {
    case PathFill::Colour: return QStringLiteral("colour");
    case PathFill::Pattern: return QStringLiteral("pattern");
    case PathFill::None: break;
    }
    return QStringLiteral("none");
}

void writeLook(QSettings& settings, const QString& group, const PathLook& look)
{
    const PathStyle& style = look.style;
    settings.setValue(group + QStringLiteral("Width"), style.width);
    settings.setValue(group + QStringLiteral("Color"), style.colour.name());
    settings.setValue(group + QStringLiteral("EdgeWidth"), style.edgeWidth);
    settings.setValue(group + QStringLiteral("EdgeColor"), style.edgeColour.name());
    settings.setValue(group + QStringLiteral("Dash"), style.dash);
    settings.setValue(group + QStringLiteral("Gap"), style.gap);
    settings.setValue(group + QStringLiteral("Ends"), endsName(style.ends));
    settings.setValue(group + QStringLiteral("BlocksSight"), style.blocksSight);
    settings.setValue(group + QStringLiteral("Fill"), fillName(style.fill));
    settings.setValue(group + QStringLiteral("FillColor"), style.fillColour.name());
    settings.setValue(group + QStringLiteral("Pattern"), style.pattern);
    settings.setValue(group + QStringLiteral("Smoothness"), look.smoothness);
}

double number(const QSettings& settings, const QString& key, double fallback, double low, double high)
{
    bool ok = false;
    const double value = settings.value(key, fallback).toDouble(&ok);
    return ok ? std::clamp(value, low, high) : fallback;
}

QColor colour(const QSettings& settings, const QString& key, const QColor& fallback)
{
    const QColor read(settings.value(key).toString());
    return read.isValid() ? read : fallback;
}

// The look saved under `group`, each value missing or unusable taken from `fallback`.
PathLook readLook(const QSettings& settings, const QString& group, const PathLook& fallback)
{
    PathLook look = fallback;
    PathStyle& style = look.style;
    style.width = number(settings, group + QStringLiteral("Width"), style.width, 1, kMaxPathWidth);
    style.colour = colour(settings, group + QStringLiteral("Color"), style.colour);
    style.edgeWidth = number(settings, group + QStringLiteral("EdgeWidth"), style.edgeWidth, 0, kMaxPathEdgeWidth);
    style.edgeColour = colour(settings, group + QStringLiteral("EdgeColor"), style.edgeColour);
    style.dash = number(settings, group + QStringLiteral("Dash"), style.dash, 0, kMaxPathDash);
    style.gap = number(settings, group + QStringLiteral("Gap"), style.gap, 0, kMaxPathDash);
    if (style.dashed() && style.dash + style.gap < kMinPathDashPeriod)
        style.dash = style.gap = 0;
    const QString ends = settings.value(group + QStringLiteral("Ends"), endsName(style.ends)).toString();
    style.ends = ends == QLatin1String("square") ? PathEnds::Square : PathEnds::Round;
    style.blocksSight = settings.value(group + QStringLiteral("BlocksSight"), style.blocksSight).toBool();
    const QString fill = settings.value(group + QStringLiteral("Fill"), fillName(style.fill)).toString();
    style.fill = fill == QLatin1String("colour")    ? PathFill::Colour
                 : fill == QLatin1String("pattern") ? PathFill::Pattern
                                                    : PathFill::None;
    style.fillColour = colour(settings, group + QStringLiteral("FillColor"), style.fillColour);
    const QString pattern = settings.value(group + QStringLiteral("Pattern"), style.pattern).toString();
    if (pathPatternNames().contains(pattern))
        style.pattern = pattern;
    if (style.fill == PathFill::Pattern && !pathPatternNames().contains(style.pattern))
        style.fill = PathFill::Colour;
    look.smoothness = int(number(settings, group + QStringLiteral("Smoothness"), look.smoothness, 0, kMaxSmoothness));
    return look;
}

} // namespace

std::vector<PathPreset> loadPathPresets()
{
    const auto settings = programSettings();
    std::vector<PathPreset> presets = defaultPathPresets();
    for (PathPreset& preset : presets)
        preset.look = readLook(*settings, kPresetsGroup + preset.name + QLatin1Char('/'), preset.look);
    return presets;
}

void savePathPreset(const PathPreset& preset)
{
    writeLook(*programSettings(), kPresetsGroup + preset.name + QLatin1Char('/'), preset.look);
}

LastPathLook loadLastPathLook()
{
    const auto settings = programSettings();
    const PathPreset& first = defaultPathPresets().front();
    LastPathLook last;
    last.look = readLook(*settings, kLastGroup, first.look);
    last.preset = settings->value(kLastGroup + QStringLiteral("Preset"), first.name).toString();
    const auto& presets = defaultPathPresets();
    if (std::none_of(presets.begin(), presets.end(), [&](const PathPreset& p) { return p.name == last.preset; }))
        last.preset.clear();
    return last;
}

void saveLastPathLook(const LastPathLook& last)
{
    const auto settings = programSettings();
    writeLook(*settings, kLastGroup, last.look);
    settings->setValue(kLastGroup + QStringLiteral("Preset"), last.preset);
}

} // namespace burgolan
