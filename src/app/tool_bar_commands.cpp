#include "app/tool_bar_commands.h"

#include "app/main_window.h"
#include "app/menu_actions.h"
#include "app/tool_bar.h"
#include "platform/settings.h"

#include <QAction>
#include <QLayout>

namespace burgolan {

namespace {

const QString kToolBarShown = QStringLiteral("View/ToolBar");

} // namespace

void showToolBar(MainWindow& window, ToolBar& bar, bool shown)
{
    if (bar.isVisibleTo(&window) == shown)
        return;
    if (!window.isVisible()) {
        // Not laid out yet (a bar remembered as shown at start): it will take its own height.
        bar.setVisible(shown);
        const int height = bar.sizeHint().height();
        window.resize(window.size() + QSize(0, shown ? height : -height));
        return;
    }
    const QSize client = window.client()->size();
    bar.setVisible(shown);
    // The bar takes its room from the client area at once; the window grows by that much.
    window.layout()->activate();
    const QSize taken = client - window.client()->size();
    window.resize(window.size() + taken);
}

ToolBar* installToolBar(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    auto* bar = new ToolBar(window.tools(), {menus.mText, menus.mTextOnPath}, &window);
    window.addToolBar(Qt::TopToolBarArea, bar);
    bar->hide();
    QObject::connect(menus.mToolBar, &QAction::toggled, bar, [&window, bar](bool shown) {
        showToolBar(window, *bar, shown);
        programSettings()->setValue(kToolBarShown, shown);
    });
    menus.mToolBar->setChecked(programSettings()->value(kToolBarShown, false).toBool());
    return bar;
}

} // namespace burgolan
