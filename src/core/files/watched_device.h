#pragma once
// A read-only device over another (a town file) that counts the bytes the decoders take and
// fails every read once the read is cancelled, so that any decoder reading through it reports
// progress and stops soon after Cancel without knowing about either.
#include "core/files/read_watch.h"

#include <QIODevice>

namespace burgolan {

class WatchedDevice : public QIODevice {
    Q_OBJECT
public:
    // `inner` must be open for reading and outlive this device, which opens itself unbuffered
    // (every read reaches `inner` at once) at the start of `inner` and tells `watch` the size.
    WatchedDevice(QIODevice& inner, ReadWatch& watch);

    bool isSequential() const override;
    qint64 size() const override;
    bool seek(qint64 pos) override;

    QIODevice& inner() const { return inner_; }
    ReadWatch& watch() const { return watch_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QIODevice& inner_;
    ReadWatch& watch_;
};

// A file read at offsets from several threads at once (its descriptor), bypassing the device:
// the descriptor under `device` (-1 when it is not a file, or where the system cannot read a
// file at offsets: platform/platform_file_reads.h) and the watch those reads must count
// and heed (null when there is none).
struct FileAt {
    int fd = -1;
    ReadWatch* watch = nullptr;
};
FileAt fileAt(QIODevice& device);

// Reads exactly count bytes at offset of `file`, from any thread; false at the file's end, on an
// error, or once the read is cancelled.
bool readFileAt(const FileAt& file, uchar* into, qint64 count, qint64 offset);

} // namespace burgolan
