#include "palette/palette_commands.h"

#include "app/main_window.h"
#include "app/splash_window.h"
#include "core/bitmap_file.h"
#include "palette/load_building_list.h"
#include "palette/palette_panel.h"
#include "palette/selection.h"
#include "platform/platform.h"

#include <QAction>
#include <QFileInfo>

namespace burgolan {

void openBuildingList(MainWindow& window)
{
    ProgramState& state = window.state();
    CommonDialog& dialog = window.CommonDialog1();
    SplashWindow& splash = *window.splash();
    dialog.InitDir = state.list_folder;
    dialog.FileName = state.list_file;
    dialog.DialogTitle = QStringLiteral("Load List of Pictures");
    dialog.DefaultExt = QStringLiteral("txt");
    dialog.Filter = QStringLiteral("Building Lists(*.txt)|*.txt");
    dialog.CancelError = true;

    splash.showCentred();
    if (!platform().showOpen(&window, dialog) || dialog.FileName.isEmpty()) {
        splash.hide();
        return;
    }
    state.list_folder = QFileInfo(dialog.FileName).absolutePath();
    state.list_file = dialog.FileName;

    PalettePanel& panel = *window.ListHolder();
    panel.destroyEntriesFrom(1);
    panel.resize(panel.width(), 249);
    load_building_list(window);

    const auto first = readBitmap(panel.DisplayList(0)->Tag);
    if (!first) {
        splash.hide();
        platform().warning(&window, QStringLiteral("There is a problem with your list file. Pictures not loaded."),
                           QStringLiteral("Map File Warning"));
        return;
    }
    window.Picture1() = *first;
    splash.hide();
}

void installPaletteCommands(MainWindow& window)
{
    QObject::connect(window.menus().mList, &QAction::triggered, &window,
                     [&window] { openBuildingList(window); });
    QObject::connect(window.ListHolder(), &PalettePanel::entryClicked, &window,
                     [&window](int index) { selectBuilding(window, index); });
}

} // namespace burgolan
