#include "app/start_up.h"

#include "app/main_window.h"
#include "app/splash_window.h"
#include "files/recovery_offer.h"
#include "files/town_opener.h"
#include "platform/platform.h"
#include "platform/screen.h"

#include <QApplication>
#include <QTimer>

namespace burgolan {

namespace {

// Opens the town named, then says which further names were not opened.
void openNamedTowns(MainWindow& window, const CommandLineTowns& towns)
{
    const auto warnNotOpened = [&window, names = towns.notOpened] {
        if (!names.isEmpty())
            platform().warning(&window, notOpenedText(names), QStringLiteral("File Warning"));
    };
    TownOpener& opener = window.townOpener();
    if (!towns.town.isEmpty() && opener.openNamed(towns.town))
        QObject::connect(&opener, &TownOpener::finished, &window, warnNotOpened, Qt::SingleShotConnection);
    else
        warnNotOpened();
}

} // namespace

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
    // From the event loop, once the window is up: a town left unsaved by a run that did not end
    // cleanly is offered first; the named one is read unless one was recovered, while the window
    // paints its town.
    QTimer::singleShot(0, window, [window, towns] {
        if (!offerRecovery(window->document(), window->townJournal(), window))
            openNamedTowns(*window, towns);
    });
}

} // namespace burgolan
