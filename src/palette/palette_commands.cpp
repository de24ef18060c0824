#include "palette/palette_commands.h"

#include "core/files/bitmap_file.h"
#include "core/display_text.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "palette/palette_panel.h"
#include "palette/selection.h"
#include "platform/common_dialog.h"
#include "platform/platform.h"

#include <QAction>
#include <QFileInfo>

namespace burgolan {

void openBuildingList(BuildingPalette& palette, CommonDialog& dialog, const ListLoadScreen& splash)
{
    dialog.InitDir = palette.list_folder;
    dialog.FileName = palette.list_file;
    dialog.DialogTitle = QStringLiteral("Load List of Pictures");
    dialog.DefaultExt = QStringLiteral("txt");
    dialog.Filter = QStringLiteral("Building Lists(*.txt)|*.txt");
    dialog.CancelError = true;

    splash.show();
    if (!platform().showOpen(palette.window(), dialog) || dialog.FileName.isEmpty()) {
        splash.hide();
        return;
    }
    loadListFile(palette, dialog.FileName, splash);
}

void loadListFile(BuildingPalette& palette, const QString& path, const ListLoadScreen& splash)
{
    palette.list_folder = QFileInfo(path).absolutePath();
    palette.list_file = path;
    palette.startNewList();
    load_building_list(palette);
    // Entry 0 as the load left it: its path is empty when no list ever wrote it.
    const QString firstPath = palette.entryCount() > 0 ? palette.entry(0).path : QString();
    BitmapRead first = readBuildingBitmap(firstPath);
    if (!first.ok()) {
        splash.hide();
        platform().warning(palette.window(), QStringLiteral("There is a problem with your list file. Pictures not loaded."),
                           QStringLiteral("Map File Warning"),
                           first.reason.isEmpty() ? bitmapProblemText(firstPath, first)
                                                  : QStringLiteral("%1: %2").arg(elidedPath(firstPath), first.reason));
        return;
    }
    palette.Picture1() = std::move(first.image);
    splash.hide();
}

void installPaletteCommands(BuildingPalette& palette, PalettePanel& panel, CommonDialog& dialog, QAction& openList,
                            ListLoadScreen screen)
{
    QObject::connect(&openList, &QAction::triggered, &palette,
                     [&palette, &dialog, screen] { openBuildingList(palette, dialog, screen); });
    QObject::connect(&panel, &PalettePanel::entryClicked, &palette,
                     [&palette](int index) { selectBuilding(palette, index); });
    QObject::connect(&panel, &PalettePanel::entryMarkClicked, &palette,
                     [&palette](int index) {
                         if (isPaletteEntry(palette, index))
                             palette.toggleScatterMark(index);
                     });
}

} // namespace burgolan
