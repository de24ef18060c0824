#include "app/main_layout.h"

#include "app/main_window.h"
#include "canvas/town_view.h"
#include "core/view/view_fit.h"
#include "palette/palette_panel.h"

#include <QScrollBar>

#include <algorithm>

namespace burgolan {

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
    window.townView()->place(layout.townView, layout.townHScroll, layout.townVScroll);
}

} // namespace burgolan
