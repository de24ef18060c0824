/*
 * Walks the chunks of a PNG from the first IDAT to IEND, handing out compressed bytes in pieces
 * and leaving the inflating to the caller. The current chunk's type, unread length and running CRC
 * are shared state: a chunk's data must be used up before its CRC is read, and its CRC before the
 * next header. The caller pulls pieces until they end, may set a limit on the way, and then
 * finishes, which drains the rest and checks the closing chunks. The first failure is final and
 * its reason is kept in the shared io object.
 */
#include "core/files/png/png_image_data.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace burgolan::png {
namespace {

constexpr quint32 kIdat = 0x49444154;
constexpr quint32 kIend = 0x49454e44;
constexpr quint32 kIhdr = 0x49484452;
constexpr std::size_t kPieceBytes = 32768;

bool isLetter(uchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isCritical(quint32 type)
{
    // The first letter is the top byte of type, so its bit 5 is 0x20 shifted left by 24. 'I'
    // (0x49) has it clear, 't' (0x74) has it set.
    return !(type & 0x20000000); // bit 5 of the first letter: lower case is ancillary
}

} // namespace

ImageDataReader::ImageDataReader(PngIo& io) : io_(io), buffer_(kPieceBytes)
{
    const uchar* header = io_.chunkHeader;
    chunkLeft_ = qFromBigEndian<quint32>(header);
    chunkType_ = qFromBigEndian<quint32>(header + 4);
    if (chunkType_ != kIdat) {
        fail("image data expected");
        return;
    }
    // A PNG chunk's CRC covers its type and data but not its length, so it is started with the
    // four type bytes.
    crc_ = quint32(crc32(0, header + 4, 4));
}

bool ImageDataReader::fail(const char* reason)
{
    if (!failed_ && io_.message.isEmpty())
        io_.message = QString::fromLatin1(reason);
    failed_ = true;
    return false;
}

bool ImageDataReader::readExactly(void* data, qint64 size)
{
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const qint64 got = io_.device->read(at, size);
        if (got <= 0) {
            // Marks the message as complete in itself, so the decoder shows it without calling the
            // PNG damaged.
            io_.deviceFailed = true;
            return fail("The file ends before the picture does.");
        }
        at += got;
        size -= got;
    }
    return true;
}

bool ImageDataReader::endChunk()
{
    uchar stored[4];
    if (!readExactly(stored, 4))
        return false;
    if (qFromBigEndian<quint32>(stored) == crc_)
        return true;
    if (!isCritical(chunkType_))
        return true; // libpng warns of a damaged ancillary chunk and goes on
    return fail("CRC error");
}

bool ImageDataReader::startChunk()
{
    uchar header[8];
    if (!readExactly(header, 8))
        return false;
    const quint32 length = qFromBigEndian<quint32>(header);
    if (length > 0x7fffffffu)
        return fail("PNG unsigned integer out of range");
    if (!std::all_of(header + 4, header + 8, isLetter))
        return fail("invalid chunk type");
    chunkLeft_ = length;
    chunkType_ = qFromBigEndian<quint32>(header + 4);
    crc_ = quint32(crc32(0, header + 4, 4));
    return true;
}

bool ImageDataReader::next(const uchar*& data, std::size_t& size)
{
    size = 0;
    // The loop also steps over empty IDAT chunks. A chunk of 70000 bytes comes out as pieces of
    // 32768, 32768 and 4464; its CRC is compared on the call after the last piece, so the caller
    // may already have used bytes that then prove corrupt.
    while (!failed_ && inImageData_) {
        if (chunkLeft_ > 0) {
            const qint64 piece = std::min<qint64>(chunkLeft_, qint64(buffer_.size()));
            if (counting_) {
                budget_ -= piece;
                if (budget_ < 0)
                    return fail("its image data runs far past the last row");
            }
            if (!readExactly(buffer_.data(), piece))
                return false;
            crc_ = quint32(crc32(crc_, buffer_.data(), uInt(piece)));
            chunkLeft_ -= piece;
            data = buffer_.data();
            size = std::size_t(piece);
            return true;
        }
        if (!endChunk() || !startChunk())
            return false;
        // Once another type turns up this stays false, and that chunk's header is already read,
        // which is where finishing takes over.
        inImageData_ = chunkType_ == kIdat;
    }
    return false;
}

void ImageDataReader::startCounting(qint64 limit)
{
    counting_ = true;
    // Pieces handed out earlier are not charged, but the unread rest of the current chunk will be.
    budget_ = limit;
}

bool ImageDataReader::skipData()
{
    if (counting_ && chunkType_ == kIdat) {
        // Charges a late IDAT chunk in full before reading it, so an oversized one is refused at
        // once.
        budget_ -= chunkLeft_;
        if (budget_ < 0)
            return fail("its image data runs far past the last row");
    }
    if (!isCritical(chunkType_)) {
        // Their CRC is not checked: libpng only warns when it is wrong.
        if (io_.device->skip(chunkLeft_) != chunkLeft_) {
            io_.deviceFailed = true;
            return fail("The file ends before the picture does.");
        }
        // The four CRC bytes are still unread; endChunk takes them and lets the mismatch pass for
        // an ancillary type.
        chunkLeft_ = 0;
        return true;
    }
    while (chunkLeft_ > 0) {
        const qint64 piece = std::min<qint64>(chunkLeft_, qint64(buffer_.size()));
        if (!readExactly(buffer_.data(), piece))
            return false;
        crc_ = quint32(crc32(crc_, buffer_.data(), uInt(piece)));
        chunkLeft_ -= piece;
    }
    return true;
}

bool ImageDataReader::finish()
{
    const uchar* data = nullptr;
    std::size_t size = 0;
    // Draining through next keeps the limit and the CRC checks in force; if it fails, the loop
    // below is not entered.
    while (next(data, size)) {
    }
    // Now at the first chunk after the image data, its length and type read. As in libpng, late
    // image data, a late palette and chunks it does not know are skipped (the critical ones with
    // their CRC checked): none changes the pixels.
    while (!failed_) {
        if (chunkType_ == kIhdr)
            return fail("IHDR: out of place");
        if (!skipData() || !endChunk())
            return false;
        // Tested after the CRC, so a damaged IEND is refused too.
        if (chunkType_ == kIend)
            return true;
        if (!startChunk())
            return false;
    }
    return false;
}

} // namespace burgolan::png
