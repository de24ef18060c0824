#include "app/start_up.h"

#include "app/main_window.h"
#include "app/splash_window.h"
#include "files/town_commands.h"
#include "platform/platform.h"
#include "platform/screen.h"

#include <QApplication>

namespace burgolan {

void start_up(const CommandLineTowns& towns)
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
    if (!towns.town.isEmpty())
        openTownFileNamed(window->document(), towns.town, window->townFiles(), window);
    if (!towns.notOpened.isEmpty())
        platform().warning(window, notOpenedText(towns.notOpened), QStringLiteral("File Warning"));
}

} // namespace burgolan
