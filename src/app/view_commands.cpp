#include "app/view_commands.h"

#include "app/main_window.h"
#include "canvas/town_view.h"
#include "tools/town_grid.h"

#include <QAction>
#include <QLayout>
#include <QStatusBar>

namespace burgolan {

void installViewCommands(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    TownView* view = window.townView();
    QObject::connect(menus.mZoomIn, &QAction::triggered, view, &TownView::zoomIn);
    QObject::connect(menus.mZoomOut, &QAction::triggered, view, &TownView::zoomOut);
    QObject::connect(menus.mActualSize, &QAction::triggered, view, &TownView::zoomActualSize);
    QObject::connect(menus.mFitTown, &QAction::triggered, view, &TownView::zoomToFit);
    auto* grid = new TownGrid(*window.PictureTown(), window.document(), window.CommonDialog1(), &window);
    menus.mGrid->setChecked(grid->shown());
    QObject::connect(menus.mGrid, &QAction::toggled, grid, &TownGrid::setShown);
    QObject::connect(menus.mGridSettings, &QAction::triggered, grid, &TownGrid::settingsCommand);
    menus.mSnapToGrid->setChecked(grid->snapping());
    QObject::connect(menus.mSnapToGrid, &QAction::toggled, grid, &TownGrid::setSnapping);
    QObject::connect(menus.mStampGrid, &QAction::triggered, grid, &TownGrid::stampCommand);
    QObject::connect(menus.mStatusBar, &QAction::toggled, &window, [&window](bool shown) {
        window.statusBar()->setVisible(shown);
        // The client area changes size at once, and the controls follow it.
        window.layout()->activate();
        window.layoutControls();
    });
}

} // namespace burgolan
