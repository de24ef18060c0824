#pragma once
// The image data of a PNG read chunk by chunk without libpng: the IDAT chunks' bytes in order
// with their CRCs checked, then the chunks after them up to IEND, with the checks libpng makes.
#include "core/files/png/png_io.h"

#include <QIODevice>

#include <vector>

namespace burgolan::png {

class ImageDataReader {
public:
    // device stands just after the type of the first IDAT chunk (where png_read_info leaves it),
    // whose length and type are in io.chunkHeader.
    explicit ImageDataReader(PngIo& io);

    // The next piece of image data; false when the IDAT chunks have ended (size 0) or on an
    // error (failed() true). The piece stays valid until the next call.
    bool next(const uchar*& data, std::size_t& size);

    // From now on every byte of image data counts against limit (after the last row starts: an
    // end of stream far away would take as long to reach as a huge picture).
    void startCounting(qint64 limit);

    // Skips what is left of the image data and reads the chunks after it up to IEND. False on
    // an error.
    bool finish();

    bool failed() const { return failed_; }

    // Records a reason (the first one stays) and fails.
    bool fail(const char* reason);

private:
    bool readExactly(void* data, qint64 size);
    bool endChunk();    // reads and checks the CRC of the chunk just read
    bool startChunk();  // reads the next chunk's length and type
    bool skipData();    // the rest of the current chunk's data

    PngIo& io_;
    std::vector<uchar> buffer_;
    quint32 chunkType_ = 0;
    qint64 chunkLeft_ = 0; // data bytes of the current chunk not read yet
    quint32 crc_ = 0;
    bool inImageData_ = true;
    bool counting_ = false;
    qint64 budget_ = 0;
    bool failed_ = false;
};

} // namespace burgolan::png
