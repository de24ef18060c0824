#pragma once
// libzip sources of our own for writing a town file without holding it twice: the archive goes
// onto an open device (the atomic save's), a large member is made by a writer on a thread of its
// own while libzip copies it in, and a member that depends on earlier ones (the description
// names the merged picture's CRC-32) is made only when libzip reaches it.
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <zip.h>

#include <functional>
#include <memory>
#include <optional>

namespace burgolan {

// An archive being written onto `device` (open for writing, seekable: libzip goes back to fill
// in each member's header). Closed with close(); discarded otherwise, the device then holding
// whatever was written, which the atomic save throws away.
class ZipOnDevice {
public:
    ZipOnDevice(QIODevice& device, QString& error);
    ~ZipOnDevice();
    ZipOnDevice(const ZipOnDevice&) = delete;
    ZipOnDevice& operator=(const ZipOnDevice&) = delete;

    zip_t* zip() const { return zip_; }
    // Writes every member and the directory; false with the reason in `error`.
    bool close(QString& error);
    // The reason for the last failure in libzip's words, or the device's own where it failed.
    QString reason() const;

    struct Output; // the device's side, kept until the archive is closed or discarded

private:
    std::unique_ptr<Output> output_;
    zip_t* zip_ = nullptr;
};

// Writes a member's bytes into the device it is given; false with the reason in `error`.
using MemberWriter = std::function<bool(QIODevice& device, QString& error)>;

// A member whose bytes `write` makes on a thread of its own when libzip reaches the member, read
// through a bounded pipe as they come. Its size is not known ahead, so its local header carries
// zip64 sizes. Keep it alive until the archive is closed.
class StreamedMember {
public:
    explicit StreamedMember(MemberWriter write);
    ~StreamedMember();
    StreamedMember(const StreamedMember&) = delete;
    StreamedMember& operator=(const StreamedMember&) = delete;

    // A source for zip_file_add (owned by libzip once added); nullptr with libzip's error set.
    zip_source_t* source(zip_t* zip);
    // Once the member is written: the CRC-32 of its bytes.
    quint32 crc() const { return crc_; }
    bool written() const { return written_; }
    // Why the writer failed, when it did.
    const QString& error() const { return error_; }

    struct State;

private:
    std::unique_ptr<State> state_;
    quint32 crc_ = 0;
    bool written_ = false;
    QString error_;
    friend struct State;
};

// A member whose bytes `make` gives when libzip reaches it: stored as they are, or deflated fast
// (ISA-L) and handed to libzip already packed. Keep it alive until the archive is closed.
class DeferredMember {
public:
    enum class Packing { Store, Deflate };
    // `make` gives nullopt when the bytes cannot be made: the archive then fails.
    DeferredMember(std::function<std::optional<QByteArray>()> make, Packing packing);
    ~DeferredMember();
    DeferredMember(const DeferredMember&) = delete;
    DeferredMember& operator=(const DeferredMember&) = delete;

    zip_source_t* source(zip_t* zip);

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace burgolan
