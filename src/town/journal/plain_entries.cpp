#include "town/journal/plain_entries.h"

#include <QFile>
#include <QFileInfo>

namespace burgolan::journal {

bool isPlainFolder(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isDir();
}

bool isPlainFile(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile();
}

bool entryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() || info.exists();
}

} // namespace burgolan::journal
