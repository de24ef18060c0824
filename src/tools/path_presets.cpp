#include "tools/path_presets.h"

#include <QCoreApplication>

namespace burgolan {

namespace {

// A band `width` across of `colour`, edged `edgeWidth` in `edgeColour` on both sides.
PathLook band(double width, QColor colour, double edgeWidth, QColor edgeColour, int smoothness)
{
    PathLook look;
    look.style.width = width;
    look.style.colour = colour;
    look.style.edgeWidth = edgeWidth;
    look.style.edgeColour = edgeColour;
    look.smoothness = smoothness;
    return look;
}

// An area filled with `pattern`, outlined `edgeWidth` in `edgeColour` (0: no outline).
PathLook area(const QString& pattern, QColor colour, double edgeWidth, QColor edgeColour, int smoothness)
{
    PathLook look = band(4, colour, edgeWidth, edgeColour, smoothness);
    look.style.fill = PathFill::Pattern;
    look.style.fillColour = colour;
    look.style.pattern = pattern;
    return look;
}

std::vector<PathPreset> shippedPresets()
{
    // Sized for a town drawn at about a foot to the pixel: a road for two carts, a river a
    // stone's throw across.
    PathLook trail = band(6, QColor(150, 118, 78), 0, QColor(110, 85, 55), 70);
    trail.style.dash = 10;
    trail.style.gap = 6;
    PathLook wall = band(8, QColor(128, 122, 116), 1, QColor(62, 58, 54), 0);
    wall.style.ends = PathEnds::Square;
    wall.style.blocksSight = true;
    PathLook hedge = band(10, QColor(74, 122, 58), 1, QColor(42, 80, 34), 30);
    hedge.style.blocksSight = true;
    return {
        {QStringLiteral(QT_TRANSLATE_NOOP("PathPreset", "Road")), band(24, QColor(198, 180, 150), 2, QColor(112, 102, 92), 50)},
        {QStringLiteral(QT_TRANSLATE_NOOP("PathPreset", "Lane")), band(14, QColor(206, 186, 148), 1, QColor(146, 124, 96), 50)},
        {QStringLiteral(QT_TRANSLATE_NOOP("PathPreset", "Trail")), trail},
        {QStringLiteral(QT_TRANSLATE_NOOP("PathPreset", "River")), band(60, QColor(86, 138, 198), 5, QColor(118, 122, 80), 80)},
        {QStringLiteral(QT_TRANSLATE_NOOP("PathPreset", "Stream")), band(18, QColor(108, 160, 214), 2, QColor(118, 128, 88), 80)},
        {QStringLiteral(QT_TRANSLATE_NOOP("PathPreset", "Wall")), wall},
        {QStringLiteral(QT_TRANSLATE_NOOP("PathPreset", "Hedge")), hedge},
        {QStringLiteral(QT_TRANSLATE_NOOP("PathPreset", "Field")), area(QStringLiteral("fields"), QColor(196, 182, 104), 2, QColor(132, 112, 70), 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("PathPreset", "Pond")), area(QStringLiteral("water"), QColor(96, 150, 206), 3, QColor(104, 120, 80), 90)},
        {QStringLiteral(QT_TRANSLATE_NOOP("PathPreset", "Woods")), area(QStringLiteral("woods"), QColor(62, 110, 56), 0, QColor(40, 76, 36), 60)},
        {QStringLiteral(QT_TRANSLATE_NOOP("PathPreset", "Square")), area(QStringLiteral("cobbles"), QColor(170, 164, 154), 2, QColor(118, 110, 100), 0)},
    };
}

} // namespace

const std::vector<PathPreset>& defaultPathPresets()
{
    static const std::vector<PathPreset> presets = shippedPresets();
    return presets;
}

PathLook defaultPathLook(const QString& name)
{
    for (const PathPreset& preset : defaultPathPresets())
        if (preset.name == name)
            return preset.look;
    return defaultPathPresets().front().look;
}

QString pathPresetCaption(const QString& name)
{
    return QCoreApplication::translate("PathPreset", name.toUtf8().constData());
}

QString pathPatternCaption(const QString& name)
{
    // The names as written in town files: "fields", "cobbles", ...
    static const char* const captions[] = {
        QT_TRANSLATE_NOOP("PathPattern", "Fields"), QT_TRANSLATE_NOOP("PathPattern", "Cobbles"),
        QT_TRANSLATE_NOOP("PathPattern", "Grass"),  QT_TRANSLATE_NOOP("PathPattern", "Water"),
        QT_TRANSLATE_NOOP("PathPattern", "Woods"),  QT_TRANSLATE_NOOP("PathPattern", "Parchment")};
    const QString capital = name.isEmpty() ? name : name.front().toUpper() + name.mid(1);
    for (const char* caption : captions)
        if (capital == QLatin1String(caption))
            return QCoreApplication::translate("PathPattern", caption);
    return capital;
}

} // namespace burgolan
