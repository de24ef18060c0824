#pragma once
// File > Recent Towns: the last towns opened or saved, newest first, remembered between runs.
// Files that no longer exist leave the list when the menu opens.
#include <QObject>
#include <QStringList>

#include <functional>

class QMenu;

namespace burgolan {

inline constexpr int kRecentTownCount = 8;

// `list` with `path` put first, an older mention of the same file dropped, cut to `count`.
QStringList withRecentTown(QStringList list, const QString& path, int count = kRecentTownCount);
// The paths of `list` that still name a file.
QStringList existingFiles(const QStringList& list);
// `list` as the menu may show it: empty names and later mentions of a file dropped, cut to
// `count`. The stored list is whatever the settings file holds, which need not be that.
QStringList cutRecentTowns(const QStringList& list, int count = kRecentTownCount);

// The remembered towns, newest first: at most kRecentTownCount, each once.
QStringList recentTowns();
void rememberRecentTown(const QString& path);

class RecentTownsMenu : public QObject {
    Q_OBJECT
public:
    // Fills `menu` with the remembered towns each time it opens; choosing one calls `open`.
    RecentTownsMenu(QMenu& menu, std::function<void(const QString&)> open);

private:
    void refill();

    QMenu& menu_;
    std::function<void(const QString&)> open_;
};

} // namespace burgolan
