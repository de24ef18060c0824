#include "app/text_path_commands.h"

#include "app/main_window.h"
#include "canvas/tool_registry.h"
#include "canvas/tool_router.h"
#include "tools/text_along_path.h"
#include "tools/text_label.h"
#include "town/selection/selected_path.h"

#include <QAction>

namespace burgolan {

void installTextPathCommands(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    const ToolContext context{window.document(), window.palette(), *window.PictureTown(), window.style(), &window};
    auto* tool = new TextAlongPath(context, &window);
    window.router().addTemporary(tool);

    QAction* action = menus.mTextOnPath;
    const auto updateAction = [&window, action] {
        action->setEnabled(onlySelectedPath(window.document(), window.selection()) != 0);
    };
    QObject::connect(&window.selection(), &ItemSelection::changed, action, updateAction);
    updateAction();
    QObject::connect(action, &QAction::triggered, tool, [&window, tool] {
        if (const ItemId path = onlySelectedPath(window.document(), window.selection()))
            tool->command(path);
    });

    // One label waits at a time: the Text Label command drops this one (connected first, so that
    // it happens before that command asks), and this one drops a pending Text Label.
    TextLabel& labels = window.labels();
    QObject::connect(menus.mText, &QAction::triggered, tool, [tool] { tool->drop(); });
    QObject::connect(tool, &TextAlongPath::aboutToWait, &labels, [&labels] { labels.dropPending(); });
    // Another tool keeps the pointer it has just set.
    QObject::connect(&window.tools(), &ToolRegistry::toolChanged, tool, [tool] { tool->drop(false); });
}

} // namespace burgolan
