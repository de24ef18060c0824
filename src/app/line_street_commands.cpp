#include "app/line_street_commands.h"

#include "app/main_window.h"
#include "tools/street_liner.h"
#include "town/selection/selected_path.h"

#include <QAction>

namespace burgolan {

void installLineStreetCommands(MainWindow& window)
{
    QAction* action = window.menus().mLineStreet;
    const auto updateAction = [&window, action] {
        action->setEnabled(onlySelectedPath(window.document(), window.selection()) != 0);
    };
    QObject::connect(&window.selection(), &ItemSelection::changed, action, updateAction);
    updateAction();
    QObject::connect(action, &QAction::triggered, &window, [&window] {
        if (const ItemId street = onlySelectedPath(window.document(), window.selection()))
            lineTheStreet({window.document(), window.palette(), *window.PictureTown(), window.style(), &window}, street);
    });
}

} // namespace burgolan
