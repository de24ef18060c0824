#pragma once
// Files of the recovery folder, opened so that a link or a pipe put at their name cannot lead
// the program elsewhere or hold it up. POSIX opens the name itself without following a link or
// waiting on a pipe, and asks the open file what it is; elsewhere the name is looked at first and
// then opened through Qt, which leaves a short race with a link or pipe put there meanwhile.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

namespace burgolan {

// A regular file read whole.
struct PlainFile {
    enum class Problem { None, NotPlain, TooLarge, Unreadable };
    Problem problem = Problem::None;
    QString why; // the system's words when Unreadable
    QByteArray bytes;
    QDateTime lastModified;
};
// Reads `path` when it is a regular file of at most `maxBytes`: never through a link at its name
// and never waiting on a pipe or device.
PlainFile readPlainFile(const QString& path, qint64 maxBytes);

// Opens `file` (named by `path`) unbuffered for writing, created readable and writable by its
// owner alone, never through a link at its name; emptied when `truncate`, else as it is, at its
// start. False with the system's reason in `why`.
bool openForWritingWithoutFollowing(QFile& file, const QString& path, bool truncate, QString& why);

} // namespace burgolan
