#include "tools/grid_settings.h"

#include "platform/settings.h"

#include <algorithm>

namespace burgolan {

namespace {
const QString kShape = QStringLiteral("Grid/Shape");
const QString kCell = QStringLiteral("Grid/Cell");
const QString kOffsetX = QStringLiteral("Grid/OffsetX");
const QString kOffsetY = QStringLiteral("Grid/OffsetY");
const QString kColour = QStringLiteral("Grid/Color");
const QString kOpacity = QStringLiteral("Grid/Opacity");
const QString kShown = QStringLiteral("Grid/Shown");
const QString kSnapTarget = QStringLiteral("Grid/SnapTo");
const QString kSnapping = QStringLiteral("Grid/Snap");
} // namespace

GridLook loadGridLook()
{
    const auto settings = programSettings();
    GridLook grid;
    GridGeometry& geometry = grid.geometry;
    geometry.shape = settings->value(kShape).toString() == QLatin1String("hex") ? GridShape::Hex : GridShape::Square;
    geometry.cell = std::clamp(settings->value(kCell, geometry.cell).toInt(), kMinGridCell, kMaxGridCell);
    geometry.offset = QPoint(std::clamp(settings->value(kOffsetX, 0).toInt(), -kMaxGridCell, kMaxGridCell),
                             std::clamp(settings->value(kOffsetY, 0).toInt(), -kMaxGridCell, kMaxGridCell));
    const QColor colour(settings->value(kColour).toString());
    if (colour.isValid())
        grid.colour = colour;
    grid.opacity = std::clamp(settings->value(kOpacity, grid.opacity).toInt(), 0, 100);
    return grid;
}

bool gridLookSaved()
{
    return programSettings()->contains(kCell);
}

void saveGridLook(const GridLook& grid)
{
    const auto settings = programSettings();
    settings->setValue(kShape, grid.geometry.shape == GridShape::Hex ? QStringLiteral("hex") : QStringLiteral("square"));
    settings->setValue(kCell, grid.geometry.cell);
    settings->setValue(kOffsetX, grid.geometry.offset.x());
    settings->setValue(kOffsetY, grid.geometry.offset.y());
    settings->setValue(kColour, grid.colour.name());
    settings->setValue(kOpacity, grid.opacity);
}

bool loadGridShown()
{
    return programSettings()->value(kShown, false).toBool();
}

void saveGridShown(bool shown)
{
    programSettings()->setValue(kShown, shown);
}

SnapTarget loadSnapTarget()
{
    return programSettings()->value(kSnapTarget).toString() == QLatin1String("centres") ? SnapTarget::Centres
                                                                                        : SnapTarget::Corners;
}

void saveSnapTarget(SnapTarget target)
{
    programSettings()->setValue(kSnapTarget, target == SnapTarget::Centres ? QStringLiteral("centres")
                                                                           : QStringLiteral("corners"));
}

bool loadGridSnapping()
{
    return programSettings()->value(kSnapping, false).toBool();
}

void saveGridSnapping(bool snapping)
{
    programSettings()->setValue(kSnapping, snapping);
}

} // namespace burgolan
