#include "core/view/view_fit.h"

#include <algorithm>

namespace burgolan {

QSize atLeastMinimumWindow(QSize outer)
{
    return {std::max(outer.width(), kMinWindowWidth), std::max(outer.height(), kMinWindowHeight)};
}

MainLayout mainLayout(int clientWidth, int clientHeight, int outerWidth, int panelHeight)
{
    MainLayout layout;
    layout.scrollListHeight = clientHeight;
    layout.panelWidth = outerWidth;
    // A negative maximum would let the bar push the panel down; keep it at the top instead.
    layout.scrollListMaximum = std::max(0, panelHeight - layout.scrollListHeight);

    const int hScrollTop = std::max(0, layout.scrollListHeight - kScrollBarThickness);
    const int vScrollLeft = std::max(kTownViewLeft, clientWidth - kScrollBarThickness);
    const int viewWidth = vScrollLeft - kTownViewLeft;
    const int viewHeight = hScrollTop;

    layout.townHScroll = QRect(kTownViewLeft, hScrollTop, viewWidth, kScrollBarThickness);
    layout.townVScroll = QRect(vScrollLeft, 0, kScrollBarThickness, viewHeight);
    layout.townView = QRect(kTownViewLeft, 0, viewWidth, viewHeight);
    return layout;
}

TownFit fit_town_view(int town_width, int town_height, int canvas_w, int canvas_h, int view_w,
                      int view_h)
{
    TownFit fit;
    // The scroll bars are as long as the view's sides.
    if (town_height > view_h) {
        fit.vShown = true;
        fit.vMax = std::max(0, canvas_h - view_h);
        fit.canvasLeft = 0;
        fit.canvasTop = 0;
    } else {
        fit.canvasLeft = (view_w - canvas_w) / 2.0;
        fit.canvasTop = (view_h - canvas_h) / 2.0;
    }
    if (town_width > view_w) {
        fit.hShown = true;
        fit.hMax = std::max(0, canvas_w - view_w);
        fit.canvasLeft = 0;
        fit.canvasTop = 0;
    } else {
        fit.canvasLeft = (view_w - canvas_w) / 2.0;
        if (!fit.vShown)
            fit.canvasTop = (view_h - canvas_h) / 2.0;
    }
    return fit;
}

} // namespace burgolan
