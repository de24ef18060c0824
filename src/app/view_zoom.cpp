/*
 * Changes the canvas's zoom and then places the canvas in its holder again, so that a chosen point
 * stays still on screen. The menu's steps and the wheel all end in zoomTownView and differ only in
 * the new zoom and the anchor: the view's middle or the pointer. Zoom to fit sets the zoom itself
 * and leaves the placing to the window. installViewCommands should run once per window, since each
 * call creates another grid and connects the actions again.
 */
#include "app/view_zoom.h"

#include "app/main_layout.h"
#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "core/view/view_fit.h"
#include "core/view/zoom.h"
#include "tools/town_grid.h"

#include <QAction>
#include <QLayout>
#include <QStatusBar>
#include <QWheelEvent>

#include <cmath>

namespace burgolan {

void zoomTownView(MainWindow& window, double zoom, QPointF anchor)
{
    TownCanvas& canvas = *window.PictureTown();
    // Must come before setZoom, as it needs the old zoom. With the canvas at (-100, 0), zoom 2 and
    // anchor (50, 40), the town point is (75, 20).
    const QPointF town = (anchor - QPointF(canvas.pos())) / canvas.zoom();
    canvas.setZoom(zoom);
    // The zoom is read back from the canvas instead of taken from the argument, so the size and
    // the scroll agree with the canvas even if the two differ.
    const QSize shown = zoomedSize(window.document().size(), canvas.zoom());
    const QSize view = window.PictureTownHolder()->size();
    const TownFit fit = fit_town_view(shown.width(), shown.height(), canvas.width(), canvas.height(), view.width(),
                                      view.height());
    const QPointF scroll = scrollKeeping(town, anchor, canvas.zoom());
    applyTownFit(window, fit, QPoint(int(std::lround(scroll.x())), int(std::lround(scroll.y()))));
}

QPointF townViewMiddle(const MainWindow& window)
{
    const QSize view = window.PictureTownHolder()->size();
    // Dividing by 2.0 keeps the half pixel: a view 801 wide has its middle at 400.5.
    return {view.width() / 2.0, view.height() / 2.0};
}

void zoomIn(MainWindow& window)
{
    zoomTownView(window, zoomedIn(window.PictureTown()->zoom()), townViewMiddle(window));
}

void zoomOut(MainWindow& window)
{
    zoomTownView(window, zoomedOut(window.PictureTown()->zoom()), townViewMiddle(window));
}

void zoomActualSize(MainWindow& window)
{
    zoomTownView(window, 1.0, townViewMiddle(window));
}

void zoomToFit(MainWindow& window)
{
    // The whole town shows, so no scroll bar is left to keep a point: the fit centres it.
    window.PictureTown()->setZoom(fitZoom(window.document().size(), window.PictureTownHolder()->size()));
    window.fit_town_view();
}

void WheelZoom::turn(MainWindow& window, const QWheelEvent& event, QPointF anchor)
{
    const QPoint delta = event.angleDelta();
    // The sideways turn counts only when the vertical one is zero. Two turns of 80 make 160: one
    // step, with 40 kept for the next event.
    pending_ += delta.y() != 0 ? delta.y() : delta.x();
    // 120 is one notch of an ordinary wheel.
    while (std::abs(pending_) >= 120) {
        // Read again for each notch, because the pass before changed it: a turn of 240 makes two
        // steps, the second from the zoom the first one left.
        const double zoom = window.PictureTown()->zoom();
        zoomTownView(window, pending_ > 0 ? zoomedIn(zoom) : zoomedOut(zoom), anchor);
        // Takes one notch off towards zero, so the sign never flips and the loop ends: -130 leaves
        // -10.
        pending_ -= pending_ > 0 ? 120 : -120;
    }
}

void installViewCommands(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    // The window is the context object, so the connection ends with it and the captured reference
    // is not used afterwards.
    QObject::connect(menus.mZoomIn, &QAction::triggered, &window, [&window] { zoomIn(window); });
    QObject::connect(menus.mZoomOut, &QAction::triggered, &window, [&window] { zoomOut(window); });
    QObject::connect(menus.mActualSize, &QAction::triggered, &window, [&window] { zoomActualSize(window); });
    QObject::connect(menus.mFitTown, &QAction::triggered, &window, [&window] { zoomToFit(window); });
    auto* grid = new TownGrid(*window.PictureTown(), window.document(), window.CommonDialog1(), &window);
    // Set before toggled is connected, so that taking over the grid's present state does not call
    // setShown.
    menus.mGrid->setChecked(grid->shown());
    QObject::connect(menus.mGrid, &QAction::toggled, grid, &TownGrid::setShown);
    QObject::connect(menus.mGridSettings, &QAction::triggered, grid, &TownGrid::settingsCommand);
    QObject::connect(menus.mStampGrid, &QAction::triggered, grid, &TownGrid::stampCommand);
    QObject::connect(menus.mStatusBar, &QAction::toggled, &window, [&window](bool shown) {
        window.statusBar()->setVisible(shown);
        // The client area changes size at once, and the controls follow it.
        window.layout()->activate();
        window.layoutControls();
    });
}

} // namespace burgolan
