#include "app/path_commands.h"

#include "app/main_window.h"
#include "canvas/tool_registry.h"
#include "tools/fill_ground_command.h"
#include "tools/path_style_dialog.h"
#include "tools/path_tool.h"
#include "town/selection/path_restyle.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace burgolan {

namespace {

// With the selection tool in use and paths selected, the window restyles those paths (one
// step); otherwise it sets the look the next path starts with, and OK keeps the preset chosen
// in it as the window shows it.
void pathStyleCommand(MainWindow& window, PathTool& tool)
{
    const PathItem* selected = window.menus().mSelect->isChecked()
                                   ? firstSelectedPath(window.document(), window.selection())
                                   : nullptr;
    if (selected) {
        PathLook look{selected->style, selected->smoothness};
        QString preset;
        if (choosePathLook(window.CommonDialog1(), tool.presets(), look, preset,
                           anySelectedPathClosed(window.document(), window.selection()), &window))
            restyleSelectedPaths(window.document(), window.selection(), look.style, look.smoothness);
        return;
    }
    PathLook look = tool.look();
    QString preset = tool.presetName();
    if (!choosePathLook(window.CommonDialog1(), tool.presets(), look, preset, true, &window))
        return;
    if (!preset.isEmpty())
        tool.changePreset(preset, look);
    tool.setLook(look, preset);
}

void buildPresetMenu(QMenu& menu, PathTool& tool, QAction& pathItem)
{
    for (const PathPreset& preset : tool.presets()) {
        QAction* action = menu.addAction(pathPresetCaption(preset.name));
        action->setObjectName(QStringLiteral("mPathPreset") + preset.name);
        setTip(*action, QCoreApplication::translate("PathCommands", "Draw the next path as a %1")
                            .arg(pathPresetCaption(preset.name).toLower()));
        QObject::connect(action, &QAction::triggered, &tool, [&tool, &pathItem, name = preset.name] {
            tool.choosePreset(name);
            pathItem.setChecked(true);
        });
    }
}

} // namespace

void installPathCommands(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    const ToolContext context{window.document(), window.palette(), *window.PictureTown(), window.style(), &window};
    auto* tool = new PathTool(context, &window);
    window.tools().registerTool(tool, menus.mPath);
    buildPresetMenu(*menus.mPathPreset, *tool, *menus.mPath);
    QObject::connect(menus.mPathStyle, &QAction::triggered, tool, [&window, tool] { pathStyleCommand(window, *tool); });
    QObject::connect(menus.mFillGround, &QAction::triggered, &window, [&window] {
        fillGroundCommand(window.document(), window.CommonDialog1(), &window);
    });
}

} // namespace burgolan
