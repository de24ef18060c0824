#include "town/town_file/zip_sources.h"

#include "core/files/byte_pipe.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace burgolan {

namespace {

constexpr std::size_t kOutputBuffer = std::size_t(1) << 20;

zip_int64_t unsupported(zip_error_t& error)
{
    zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0);
    return -1;
}

// Raw deflate (as a zip member holds it) at ISA-L's fastest level; nullopt without memory.
std::optional<QByteArray> deflateRaw(const QByteArray& bytes)
{
    std::vector<uint8_t> levelBuffer(ISAL_DEF_LVL1_DEFAULT);
    isal_zstream z;
    isal_deflate_init(&z);
    z.level = 1;
    z.level_buf = levelBuffer.data();
    z.level_buf_size = uint32_t(levelBuffer.size());
    z.end_of_stream = 1;
    z.flush = NO_FLUSH;
    z.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uint32_t(bytes.size());
    QByteArray packed(bytes.size() + bytes.size() / 8 + 1024, Qt::Uninitialized);
    qsizetype written = 0;
    for (;;) {
        z.next_out = reinterpret_cast<uint8_t*>(packed.data()) + written;
        z.avail_out = uint32_t(packed.size() - written);
        if (isal_deflate(&z) != COMP_OK)
            return std::nullopt;
        written = packed.size() - z.avail_out;
        if (z.avail_in == 0 && z.internal_state.state == ZSTATE_END)
            break;
        packed.resize(packed.size() * 2);
    }
    packed.resize(written);
    return packed;
}

// libzip calls a plain function; each source's state takes the command.
template <class State>
zip_int64_t forward(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    return static_cast<State*>(userdata)->command(data, length, command);
}

} // namespace

// ---- the archive onto a device ----

struct ZipOnDevice::Output {
    QIODevice& device;
    std::vector<char> buffer; // small writes gathered into large ones
    zip_error_t error;
    QString deviceError;

    explicit Output(QIODevice& d) : device(d) { zip_error_init(&error); }
    ~Output() { zip_error_fini(&error); }

    bool fail()
    {
        deviceError = device.errorString();
        zip_error_set(&error, ZIP_ER_WRITE, EIO);
        return false;
    }

    bool writeThrough(const char* bytes, qint64 size) { return device.write(bytes, size) == size || fail(); }

    bool flushBuffer()
    {
        const bool ok = buffer.empty() || writeThrough(buffer.data(), qint64(buffer.size()));
        buffer.clear();
        return ok;
    }

    zip_int64_t command(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_STAT:
            // Nothing is there yet: libzip starts a new archive.
            zip_error_set(&error, ZIP_ER_READ, ENOENT);
            return -1;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error, data, length);
        case ZIP_SOURCE_BEGIN_WRITE:
            buffer.reserve(kOutputBuffer);
            return 0;
        case ZIP_SOURCE_WRITE: {
            const char* bytes = static_cast<const char*>(data);
            if (buffer.size() + length > kOutputBuffer && !flushBuffer())
                return -1;
            if (length >= kOutputBuffer)
                return writeThrough(bytes, qint64(length)) ? zip_int64_t(length) : -1;
            buffer.insert(buffer.end(), bytes, bytes + length);
            return zip_int64_t(length);
        }
        case ZIP_SOURCE_TELL_WRITE:
            return device.pos() + qint64(buffer.size());
        case ZIP_SOURCE_SEEK_WRITE: {
            const auto* seek = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &error);
            if (!seek || !flushBuffer())
                return -1;
            const qint64 base = seek->whence == SEEK_SET ? 0 : seek->whence == SEEK_CUR ? device.pos() : device.size();
            const qint64 to = base + seek->offset;
            if (to < 0 || !device.seek(to)) {
                if (to < 0)
                    zip_error_set(&error, ZIP_ER_INVAL, 0);
                else
                    fail();
                return -1;
            }
            return 0;
        }
        case ZIP_SOURCE_COMMIT_WRITE:
            return flushBuffer() ? 0 : -1;
        case ZIP_SOURCE_ROLLBACK_WRITE:
            buffer.clear();
            return 0;
        case ZIP_SOURCE_REMOVE:
        case ZIP_SOURCE_FREE:
            return 0;
        default:
            // Reading an archive that was there before: there is none.
            return unsupported(error);
        }
    }
};

ZipOnDevice::ZipOnDevice(QIODevice& device, QString& error) : output_(std::make_unique<Output>(device))
{
    zip_error_t why;
    zip_error_init(&why);
    zip_source_t* source = zip_source_function_create(&forward<ZipOnDevice::Output>, output_.get(), &why);
    if (source) {
        zip_ = zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &why);
        if (!zip_)
            zip_source_free(source);
    }
    if (!zip_)
        error = QString::fromLocal8Bit(zip_error_strerror(&why));
    zip_error_fini(&why);
}

ZipOnDevice::~ZipOnDevice()
{
    if (zip_)
        zip_discard(zip_);
}

bool ZipOnDevice::close(QString& error)
{
    if (zip_close(zip_) == 0) {
        zip_ = nullptr;
        return true;
    }
    error = reason();
    return false;
}

QString ZipOnDevice::reason() const
{
    if (!output_->deviceError.isEmpty())
        return output_->deviceError;
    return QString::fromLocal8Bit(zip_strerror(zip_));
}

// ---- a member made on a thread of its own ----

struct StreamedMember::State {
    StreamedMember& owner;
    MemberWriter write;
    std::optional<BytePipe> pipe;
    std::thread writer;
    zip_error_t error;
    bool ended = false; // the reader met the end of the stream

    State(StreamedMember& o, MemberWriter w) : owner(o), write(std::move(w)) { zip_error_init(&error); }
    ~State()
    {
        stop();
        zip_error_fini(&error);
    }

    void stop()
    {
        if (!writer.joinable())
            return;
        pipe->closeReading();
        writer.join();
    }

    zip_int64_t command(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_READABLE;
        case ZIP_SOURCE_STAT: {
            auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error);
            if (!stat)
                return -1;
            zip_stat_init(stat);
            stat->valid = ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
            stat->comp_method = ZIP_CM_STORE;
            stat->encryption_method = ZIP_EM_NONE;
            stat->mtime = std::time(nullptr);
            return 0;
        }
        case ZIP_SOURCE_OPEN:
            return open() ? 0 : -1;
        case ZIP_SOURCE_READ: {
            const std::size_t read = pipe->read(static_cast<char*>(data), std::size_t(length));
            if (read == 0 && pipe->failed()) {
                zip_error_set(&error, ZIP_ER_READ, EIO);
                return -1;
            }
            ended = read == 0;
            owner.crc_ = quint32(crc32_gzip_refl(owner.crc_, static_cast<const unsigned char*>(data), read));
            return zip_int64_t(read);
        }
        case ZIP_SOURCE_CLOSE:
            stop();
            owner.written_ = ended && !pipe->failed();
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error, data, length);
        case ZIP_SOURCE_FREE:
            return 0;
        default:
            return unsupported(error);
        }
    }

    bool open()
    {
        stop();
        pipe.emplace();
        owner.crc_ = 0;
        owner.written_ = false;
        ended = false;
        try {
            writer = std::thread([this] {
                PipeWriteDevice device(*pipe);
                QString why;
                const bool ok = write(device, why);
                if (!ok)
                    owner.error_ = why;
                pipe->finish(ok);
            });
        } catch (const std::system_error&) {
            owner.error_ = QStringLiteral("No thread could be started to write the member.");
            zip_error_set(&error, ZIP_ER_MEMORY, 0);
            return false;
        }
        return true;
    }
};

StreamedMember::StreamedMember(MemberWriter write) : state_(std::make_unique<State>(*this, std::move(write))) {}

StreamedMember::~StreamedMember() = default;

zip_source_t* StreamedMember::source(zip_t* zip)
{
    return zip_source_function(zip, &forward<StreamedMember::State>, state_.get());
}

// ---- a member made when libzip reaches it ----

struct DeferredMember::State {
    std::function<std::optional<QByteArray>()> make;
    Packing packing;
    std::optional<QByteArray> packed;
    qint64 size = 0;
    quint32 crc = 0;
    qsizetype offset = 0;
    zip_error_t error;

    State(std::function<std::optional<QByteArray>()> m, Packing p) : make(std::move(m)), packing(p) { zip_error_init(&error); }
    ~State() { zip_error_fini(&error); }

    bool ready()
    {
        if (packed)
            return true;
        std::optional<QByteArray> made = make();
        if (!made) {
            zip_error_set(&error, ZIP_ER_READ, EIO);
            return false;
        }
        QByteArray bytes = std::move(*made);
        size = bytes.size();
        if (packing == Packing::Store) {
            packed = std::move(bytes); // libzip works out the CRC-32 of what it stores
            return true;
        }
        crc = quint32(crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(bytes.constData()), std::uint64_t(size)));
        packed = deflateRaw(bytes);
        if (!packed)
            zip_error_set(&error, ZIP_ER_MEMORY, 0);
        return bool(packed);
    }

    zip_int64_t command(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_READABLE;
        case ZIP_SOURCE_STAT: {
            auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error);
            if (!stat || !ready())
                return -1;
            // Deflated already: libzip copies the bytes as they are.
            zip_stat_init(stat);
            stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD
                          | ZIP_STAT_MTIME;
            stat->size = zip_uint64_t(size);
            stat->comp_size = zip_uint64_t(packed->size());
            stat->comp_method = packing == Packing::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
            if (packing == Packing::Deflate) {
                stat->valid |= ZIP_STAT_CRC;
                stat->crc = crc;
            }
            stat->encryption_method = ZIP_EM_NONE;
            stat->mtime = std::time(nullptr);
            return 0;
        }
        case ZIP_SOURCE_OPEN:
            offset = 0;
            return ready() ? 0 : -1;
        case ZIP_SOURCE_READ: {
            const qsizetype piece = std::min<qsizetype>(qsizetype(length), packed->size() - offset);
            std::memcpy(data, packed->constData() + offset, std::size_t(piece));
            offset += piece;
            return piece;
        }
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error, data, length);
        default:
            return unsupported(error);
        }
    }
};

DeferredMember::DeferredMember(std::function<std::optional<QByteArray>()> make, Packing packing)
    : state_(std::make_unique<State>(std::move(make), packing))
{
}

DeferredMember::~DeferredMember() = default;

zip_source_t* DeferredMember::source(zip_t* zip)
{
    return zip_source_function(zip, &forward<DeferredMember::State>, state_.get());
}

} // namespace burgolan
