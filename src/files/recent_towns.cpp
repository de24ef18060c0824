#include "files/recent_towns.h"

#include "core/display_text.h"
#include "platform/settings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace burgolan {

namespace {

const QString kRecentKey = QStringLiteral("recentTowns");

void storeRecentTowns(const QStringList& list)
{
    programSettings()->setValue(kRecentKey, list);
}

QStringList storedRecentTowns()
{
    return programSettings()->value(kRecentKey).toStringList();
}

} // namespace

QStringList withRecentTown(QStringList list, const QString& path, int count)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    list.removeAll(file);
    list.prepend(file);
    while (list.size() > count)
        list.removeLast();
    return list;
}

QStringList existingFiles(const QStringList& list)
{
    QStringList kept;
    for (const QString& path : list)
        if (QFileInfo(path).isFile())
            kept << path;
    return kept;
}

QStringList cutRecentTowns(const QStringList& list, int count)
{
    QStringList cut;
    for (const QString& path : list) {
        if (cut.size() >= count)
            break;
        if (!path.isEmpty() && !cut.contains(path))
            cut << path;
    }
    return cut;
}

QStringList recentTowns()
{
    return cutRecentTowns(storedRecentTowns());
}

void rememberRecentTown(const QString& path)
{
    if (!path.isEmpty())
        storeRecentTowns(withRecentTown(recentTowns(), path));
}

RecentTownsMenu::RecentTownsMenu(QMenu& menu, std::function<void(const QString&)> open)
    : QObject(&menu)
    , menu_(menu)
    , open_(std::move(open))
{
    connect(&menu, &QMenu::aboutToShow, this, &RecentTownsMenu::refill);
    refill();
}

void RecentTownsMenu::refill()
{
    const QStringList stored = storedRecentTowns();
    const QStringList list = existingFiles(cutRecentTowns(stored));
    if (list != stored)
        storeRecentTowns(list);
    menu_.clear();
    for (int i = 0; i < list.size(); ++i) {
        // "&1 market.bmp": a number to choose by key; the full path where it is long.
        const QString path = list.at(i);
        QAction* item = menu_.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            elidedPath(QDir::toNativeSeparators(path)).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        const QString tip = QStringLiteral("Open %1").arg(QDir::toNativeSeparators(path));
        item->setStatusTip(tip);
        item->setToolTip(tip);
        connect(item, &QAction::triggered, this, [this, path] { open_(path); });
    }
    // Kept enabled even when empty, so that it opens, and refills, again.
    if (list.isEmpty()) {
        QAction* none = menu_.addAction(QStringLiteral("(none)"));
        none->setEnabled(false);
        none->setStatusTip(QStringLiteral("No town has been opened or saved yet"));
    }
}

} // namespace burgolan
