#include "app/main_layout.h"

#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "core/view/view_fit.h"
#include "core/view/zoom.h"
#include "palette/palette_panel.h"
#include "town/town_document.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace burgolan {

int canvasPixel(double place)
{
    return int(std::floor(place));
}

QSize minimumInnerSize(const MainWindow& window)
{
    // Before the window is shown its frame is unknown and counts as none.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    return {std::max(0, kMinWindowWidth - frame.width()), std::max(0, kMinWindowHeight - frame.height())};
}

void keepMinimumSize(MainWindow& window)
{
    const QSize minimum = minimumInnerSize(window);
    // The minimum keeps a window manager from making the window smaller...
    if (window.minimumSize() != minimum)
        window.setMinimumSize(minimum);
    // ...and where the size was set past it anyway (no window manager, one that ignores the
    // hint), the window snaps back.
    const QSize grown = window.size().expandedTo(minimum);
    if (grown != window.size())
        window.resize(grown);
}

void layoutMainWindow(MainWindow& window)
{
    // The client area is measured directly; it is the outer size less the frame and menu bar.
    const QSize client = window.client()->size();
    QScrollBar& scrollList = *window.ScrollList();
    PalettePanel& panel = *window.ListHolder();
    const MainLayout layout = mainLayout(client.width(), client.height(),
                                         window.frameGeometry().width(), panel.height());

    scrollList.setGeometry(0, 0, kScrollBarThickness, layout.scrollListHeight);
    panel.resize(layout.panelWidth, panel.height());
    // Lowering the maximum clamps the value, and the value's change moves the panel with it.
    scrollList.setMaximum(layout.scrollListMaximum);
    window.TownHScroll()->setGeometry(layout.townHScroll);
    window.TownVScroll()->setGeometry(layout.townVScroll);
    window.PictureTownHolder()->setGeometry(layout.townView);
    fitTownView(window);
}

void fitTownView(MainWindow& window)
{
    // The town as large as the view shows it.
    const QSize town = zoomedSize(window.document().size(), window.PictureTown()->zoom());
    const QSize canvas = window.PictureTown()->size();
    const QSize view = window.PictureTownHolder()->size();
    applyTownFit(window, fit_town_view(town.width(), town.height(), canvas.width(), canvas.height(), view.width(),
                                       view.height()));
}

void applyTownFit(MainWindow& window, const TownFit& fit, QPoint scroll)
{
    QScrollBar& vertical = *window.TownVScroll();
    QScrollBar& horizontal = *window.TownHScroll();
    // Ranges and values first: a value change moves the canvas, which is placed last.
    vertical.setRange(0, fit.vMax);
    vertical.setValue(scroll.y());
    vertical.setVisible(fit.vShown);
    horizontal.setRange(0, fit.hMax);
    horizontal.setValue(scroll.x());
    horizontal.setVisible(fit.hShown);
    // A shown bar places the canvas by its value; otherwise the fit's place holds.
    window.PictureTown()->move(fit.hShown ? -horizontal.value() : canvasPixel(fit.canvasLeft),
                               fit.vShown ? -vertical.value() : canvasPixel(fit.canvasTop));
}

void connectScrollBars(MainWindow& window)
{
    QScrollBar* scrollList = window.ScrollList();
    QObject::connect(scrollList, &QScrollBar::valueChanged, &window, [&window, scrollList](int value) {
        PalettePanel& panel = *window.ListHolder();
        panel.move(panel.x(), scrollList->y() - value);
    });
    // valueChanged covers both dragging the thumb and every other change of the value.
    QObject::connect(window.TownHScroll(), &QScrollBar::valueChanged, &window, [&window](int value) {
        TownCanvas& canvas = *window.PictureTown();
        canvas.overlay().clear();
        canvas.move(-value, canvas.y());
    });
    QObject::connect(window.TownVScroll(), &QScrollBar::valueChanged, &window, [&window](int value) {
        TownCanvas& canvas = *window.PictureTown();
        canvas.overlay().clear();
        canvas.move(canvas.x(), -value);
    });
}

} // namespace burgolan
