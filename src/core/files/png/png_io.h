#pragma once
// What the PNG decoder and encoder share: libpng's structures set up to read from or write to a
// QIODevice, and its errors turned into a message and a jump back to the step that failed.
#include <png.h>

#include <QIODevice>
#include <QString>

namespace burgolan::png {

// State the libpng callbacks share with the code that drives them. It lives in the caller's
// frame, outside the steps that libpng may leave through longjmp.
struct PngIo {
    QIODevice* device = nullptr;
    QString message;         // libpng's reason for an error, or the device's
    bool deviceFailed = false; // a read found the end of the file, or a write failed
    // Image data the reader may still take in for the last row and after it; negative until
    // the last row starts. Past it the file is refused: libpng inflates whatever follows the
    // rows to the end of the stream, and 2 MB of deflate make 2 GB of zeros.
    qint64 trailingImageData = -1;
    // The last eight bytes libpng read in one piece: a chunk's length and type. Where libpng
    // stops before the image data, they are the first IDAT chunk's.
    uchar chunkHeader[8] = {};
};

// Compressed image data allowed from the start of the last row on, beyond the row itself (at
// most twice its filtered size, however badly compressed): the end of the deflate stream and
// its checksum take a few bytes, and libpng reads ahead 8 KiB at a time.
inline constexpr qint64 kMaxTrailingImageData = qint64(64) << 10;

// The eight bytes every PNG file starts with.
bool hasPngSignature(const char* head, qint64 size);

// libpng structures that report errors into io and read from or write to io.device. Either
// pointer is null when there is no memory for them. Destroyed with the object.
class PngHandle {
public:
    enum class Direction { Read, Write };
    PngHandle(Direction direction, PngIo& io);
    ~PngHandle();
    PngHandle(const PngHandle&) = delete;
    PngHandle& operator=(const PngHandle&) = delete;

    bool ok() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    Direction direction_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

} // namespace burgolan::png
