#pragma once
// A file named in the system's own bytes (a command-line argument), opened by those bytes and
// kept open, with a path Qt can hold that leads to the same file: where the system names open
// files (Linux's /proc/self/fd), the descriptor's own name; elsewhere the name as Qt decodes it,
// which is the file's name wherever names are Unicode to begin with.
#include <QByteArray>
#include <QString>

namespace burgolan {

class FileOpenedByName {
public:
    FileOpenedByName() = default;
    ~FileOpenedByName();
    FileOpenedByName(const FileOpenedByName&) = delete;
    FileOpenedByName& operator=(const FileOpenedByName&) = delete;

    // Opens `localName` for reading, without waiting on a pipe of that name; false with the
    // system's reason in `why`.
    bool open(const QByteArray& localName, QString& why);
    // A path to read the file by while this stays open (empty before a successful open).
    QString readablePath() const { return path_; }

    // True where a name Qt cannot decode is still reached (through the descriptor); false where
    // only names Qt can hold open.
    static bool reachesEveryName();

private:
    int descriptor_ = -1;
    QString path_;
};

} // namespace burgolan
