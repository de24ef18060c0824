#include "app/user_guide.h"

#include "app/main_window.h"
#include "platform/platform.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace burgolan {

QString userGuidePage(const QString& programFolder)
{
    for (const QString& place : {QStringLiteral("/guide/index.html"), QStringLiteral("/../share/doc/burgolan/guide/index.html")}) {
        const QString page = QDir::cleanPath(programFolder + place);
        if (QFileInfo::exists(page))
            return page;
    }
    return {};
}

void installUserGuide(MainWindow& window)
{
    QObject::connect(window.menus().mGuide, &QAction::triggered, &window, [&window] {
        const QString page = userGuidePage(QCoreApplication::applicationDirPath());
        if (page.isEmpty()) {
            platform().warning(&window,
                               QStringLiteral("The user guide is not installed beside the program (%1).")
                                   .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())),
                               QStringLiteral("User Guide"));
            return;
        }
        platform().openUrl(QUrl::fromLocalFile(page));
    });
}

} // namespace burgolan
