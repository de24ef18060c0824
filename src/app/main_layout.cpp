#include "app/main_layout.h"

#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "core/view_fit.h"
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
    const TownDocument& document = window.document();
    const QSize canvas = window.PictureTown()->size();
    const QSize view = window.PictureTownHolder()->size();
    applyTownFit(window, fit_town_view(document.width(), document.height(), canvas.width(),
                                       canvas.height(), view.width(), view.height()));
}

void applyTownFit(MainWindow& window, const TownFit& fit)
{
    QScrollBar& vertical = *window.TownVScroll();
    QScrollBar& horizontal = *window.TownHScroll();
    // Ranges and values first: a value reset moves the canvas, which is placed last.
    vertical.setRange(0, fit.vMax);
    vertical.setValue(0);
    vertical.setVisible(fit.vShown);
    horizontal.setRange(0, fit.hMax);
    horizontal.setValue(0);
    horizontal.setVisible(fit.hShown);
    window.PictureTown()->move(canvasPixel(fit.canvasLeft), canvasPixel(fit.canvasTop));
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
        canvas.surface().Refresh();
        canvas.move(-value, canvas.y());
    });
    QObject::connect(window.TownVScroll(), &QScrollBar::valueChanged, &window, [&window](int value) {
        TownCanvas& canvas = *window.PictureTown();
        canvas.surface().Refresh();
        canvas.move(canvas.x(), -value);
    });
}

} // namespace burgolan
