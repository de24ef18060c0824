#include "app/start_up.h"

#include "app/main_window.h"
#include "app/splash_window.h"
#include "platform/screen.h"

#include <QApplication>

namespace burgolan {

void start_up(const QString& town)
{
    auto* splash = new SplashWindow;
    splash->showCentred();
    QApplication::processEvents();

    auto* window = new MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->load();
    window->show();
    centreOnScreen(*window);

    splash->close();
    splash->deleteLater();
    if (!town.isEmpty())
        openTownFile(window->document(), town, window->townFiles(), window);
}

} // namespace burgolan
