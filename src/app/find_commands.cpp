#include "app/find_commands.h"

#include "app/main_window.h"
#include "app/menu_actions.h"
#include "palette/find_building_box.h"
#include "palette/palette_panel.h"
#include "palette/selection.h"

#include <QAction>

namespace burgolan {

void installFindCommands(MainWindow& window)
{
    auto* box = new FindBuildingBox(window.palette(), &window);
    QObject::connect(window.menus().mFindBuilding, &QAction::triggered, box, [box] { box->open(); });
    QObject::connect(box, &FindBuildingBox::entryChosen, &window, [&window](int index) {
        if (selectBuilding(window.palette(), index))
            window.ListHolder()->showEntry(index);
    });
}

} // namespace burgolan
