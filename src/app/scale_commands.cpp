#include "app/scale_commands.h"

#include "app/main_window.h"
#include "app/menu_actions.h"
#include "app/town_status.h"
#include "canvas/tool_registry.h"
#include "palette/building_palette.h"
#include "tools/building_scale_dialog.h"
#include "tools/select_tool.h"
#include "town/selection/building_scaling.h"

#include <QAction>

namespace burgolan {

void installScaleCommands(MainWindow& window)
{
    QObject::connect(window.menus().mBuildingScale, &QAction::triggered, &window, [&window] {
        const bool selecting = window.tools().current() == &window.selector()
                               && selectionHasScalableBuilding(window.document(), window.selection());
        if (!selecting) {
            if (const std::optional<int> percent = askBuildingScale(&window, window.palette().buildingScale()))
                window.palette().setBuildingScale(*percent);
            return;
        }
        if (const std::optional<int> percent = askBuildingScale(&window, window.palette().buildingScale()))
            scaleSelectedBuildings(window.document(), window.selection(), *percent);
    });
    QObject::connect(&window.palette(), &BuildingPalette::buildingScaleChanged, &window,
                     [&window](int percent) { window.status().showScale(percent); });
}

} // namespace burgolan
