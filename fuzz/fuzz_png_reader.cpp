// Fuzz target: any bytes as a PNG for our libpng decoder. A decoded picture must be an opaque,
// well-formed town image, and writing it as PNG and decoding that again must give the same
// pixels. A refused one must say why; bytes without the PNG signature are left alone.
#include "core/files/png/png_decoder.h"
#include "core/files/png/png_encoder.h"
#include "town_image_checks.h"

#include <QBuffer>

#include <cstdint>
#include <cstring>

using namespace burgolan;
using namespace burgolan::fuzz;

namespace {

// The file size bounds what a PNG may claim, but a small input can still claim a picture of
// its size times 1032: this keeps each run's memory and time small.
constexpr qint64 kMaxFuzzPixels = qint64(1) << 22;
constexpr qint64 kMaxRoundTripPixels = qint64(1) << 18;

void roundTrip(const QImage& image)
{
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    QString error;
    check(png::writePng(out, image, &error));
    out.close();
    out.open(QIODevice::ReadOnly);
    const png::DecodeResult again = png::decodePng(out);
    check(again.outcome == png::Outcome::Decoded && again.image);
    check(*again.image == image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const png::DecodeResult result = png::decodePng(buffer, kMaxFuzzPixels);
    if (checkDecoderAnswer(result, kMaxFuzzPixels, kMaxRoundTripPixels, roundTrip))
        check(size < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0);
    return 0;
}
