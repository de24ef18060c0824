#include "app/commands.h"

#include "app/about_box.h"
#include "app/main_window.h"
#include "canvas/building_mode.h"
#include "canvas/rotation.h"
#include "files/new_town.h"
#include "files/town_commands.h"
#include "palette/palette_commands.h"
#include "printing/print_commands.h"
#include "tools/drawing_mode.h"
#include "tools/text_label.h"

#include <QAction>

namespace burgolan {

void installCommands(MainWindow& window)
{
    QObject::connect(window.menus().mExit, &QAction::triggered, &window, [&window] { window.close(); });
    installPaletteCommands(window);
    installBuildingMode(window);
    installRotation(window);
    installPrintingCommands(window);
    installAboutBox(window);
    installDrawingMode(window);
    installNewTown(window);
    installTownCommands(window);
    installTextTools(window);
}

} // namespace burgolan
