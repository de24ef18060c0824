#include "app/commands.h"

#include "app/main_window.h"
#include "canvas/building_mode.h"
#include "palette/palette_commands.h"
#include "tools/text_label.h"

#include <QAction>

namespace burgolan {

void installCommands(MainWindow& window)
{
    QObject::connect(window.menus().mExit, &QAction::triggered, &window, [&window] { window.close(); });
    installPaletteCommands(window);
    installBuildingMode(window);
    installTextTools(window);
}

} // namespace burgolan
