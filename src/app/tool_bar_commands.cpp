#include "app/tool_bar_commands.h"

#include "app/main_window.h"
#include "app/menu_actions.h"
#include "app/tool_bar.h"
#include "platform/settings.h"

#include <QAction>
#include <QEvent>
#include <QLayout>

namespace burgolan {

namespace {

const QString kToolBarShown = QStringLiteral("View/ToolBar");

// Shows the bar as its menu item says once the window is on screen and laid out, so that the
// window grows by the bar's real height.
class ShowWithWindow : public QObject {
public:
    ShowWithWindow(MainWindow& window, ToolBar& bar)
        : QObject(&bar)
        , window_(window)
        , bar_(bar)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show) {
            window_.removeEventFilter(this);
            showToolBar(window_, bar_, window_.menus().mToolBar->isChecked());
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow& window_;
    ToolBar& bar_;
};

} // namespace

void showToolBar(MainWindow& window, ToolBar& bar, bool shown)
{
    if (bar.isVisibleTo(&window) == shown)
        return;
    // Not laid out yet (a bar remembered as shown at start): ShowWithWindow shows it.
    if (!window.isVisible())
        return;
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
    new ShowWithWindow(window, *bar);
    QObject::connect(menus.mToolBar, &QAction::toggled, bar, [&window, bar](bool shown) {
        showToolBar(window, *bar, shown);
        programSettings()->setValue(kToolBarShown, shown);
    });
    menus.mToolBar->setChecked(programSettings()->value(kToolBarShown, false).toBool());
    return bar;
}

} // namespace burgolan
