#pragma once
// What the recovery folder's entries are, looked at without following a symbolic link: only a
// plain folder is ever locked, read or emptied, and only a regular file is read, so that a link
// cannot lead the program into another folder and a pipe or device cannot hold it up.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace burgolan::journal {

// `path` itself is a folder, not a link to one.
bool isPlainFolder(const QString& path);
// `path` itself is a regular file, not a link, pipe or device.
bool isPlainFile(const QString& path);
// Something is there, even a link that leads nowhere.
bool entryExists(const QString& path);

// A regular file read whole.
struct PlainFile {
    enum class Problem { None, NotPlain, TooLarge, Unreadable };
    Problem problem = Problem::None;
    QString why; // the system's words when Unreadable
    QByteArray bytes;
    QDateTime lastModified;
};
// Reads `path` when it is a regular file of at most `maxBytes`: never through a link at its name
// and never waiting on a pipe or device, even one put there after it was looked at.
PlainFile readPlainFile(const QString& path, qint64 maxBytes);

} // namespace burgolan::journal
