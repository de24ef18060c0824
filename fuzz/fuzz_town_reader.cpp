// Fuzz target: any bytes as a town file. BMP goes through our decoder: a decoded picture must be
// a well-formed town image, and writing it and decoding that again must give the same pixels.
// Other bytes go the way Open Town sends them, to Qt's readers behind our size checks: the result
// must be a town image or a reason.
#include "core/bmp/bmp_decoder.h"
#include "core/bmp/bmp_reader.h"
#include "core/bmp/bmp_writer.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>

using namespace burgolan;

namespace {

// Small enough that run-length pictures (whose size the file length does not bound) stay fast.
constexpr qint64 kMaxFuzzPixels = qint64(1) << 22;
constexpr qint64 kMaxRoundTripPixels = qint64(1) << 18;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

qint64 pixels(const QSize& size)
{
    return qint64(size.width()) * size.height();
}

enum class AlphaBytes { Opaque, Any };

// A town image of a town size. Our decoder writes 0xff into the unused byte of every pixel, and
// reading every pixel lets the sanitizers see a row that is too short. Qt's conversion of
// 16-bit-per-channel pictures to Format_RGB32 (Qt 6.4) keeps their alpha in that byte, so
// pictures Qt read are not held to it.
void checkTownImage(const QImage& image, qint64 maxPixels, AlphaBytes alpha)
{
    check(!image.isNull());
    check(image.format() == QImage::Format_RGB32);
    check(isValidTownSize(image.width(), image.height()));
    check(pixels(image.size()) <= maxPixels);
    if (alpha == AlphaBytes::Any)
        return;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            check(qAlpha(row[x]) == 255);
    }
}

void roundTrip(const QImage& image)
{
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    QString error;
    check(writeTownImage(out, image, &error));
    out.close();
    check(written.size() == townFileBytes(image.width(), image.height()));
    out.open(QIODevice::ReadOnly);
    const bmp::DecodeResult again = bmp::decodeBmp(out);
    check(again.outcome == bmp::Outcome::Decoded && again.image);
    check(*again.image == image);
}

void readOtherFormat(QBuffer& buffer)
{
    // A header that asks for a town size beyond what a fuzz run may allocate is left out; one
    // that asks for more than a town may be must be refused before anything is allocated, and
    // without a size Qt's own allocation limit bounds the read.
    check(buffer.seek(0));
    const QSize claimed = QImageReader(&buffer).size();
    if (claimed.isValid() && isValidTownSize(claimed.width(), claimed.height()) && pixels(claimed) > kMaxFuzzPixels)
        return;
    const TownReadResult result = readTownImage(buffer);
    if (!result.ok()) {
        check(!result.error.isEmpty());
        return;
    }
    checkTownImage(*result.image, bmp::kMaxTownPixels, AlphaBytes::Any);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    bmp::DecodeResult result = bmp::decodeBmp(buffer, kMaxFuzzPixels);

    switch (result.outcome) {
    case bmp::Outcome::Decoded:
        check(result.image.has_value());
        checkTownImage(*result.image, kMaxFuzzPixels, AlphaBytes::Opaque);
        if (pixels(result.image->size()) <= kMaxRoundTripPixels)
            roundTrip(*result.image);
        break;
    case bmp::Outcome::Refused:
        check(!result.image && !result.error.isEmpty());
        break;
    case bmp::Outcome::NotOurs:
        check(!result.image);
        readOtherFormat(buffer);
        break;
    }
    return 0;
}
