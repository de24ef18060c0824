// Fuzz target: any bytes as a town file. BMP goes through our decoder: a decoded picture must be
// a well-formed town image, and writing it and decoding that again must give the same pixels.
// Other bytes go the way Open Town sends them, to our PNG and JPEG decoders or Qt's readers behind
// our size checks, under the fuzz run's size cap: the result must be a town image or a reason.
#include "core/files/bmp/bmp_decoder.h"
#include "town/files/town_reader.h"
#include "core/files/bmp/bmp_writer.h"
#include "town_image_checks.h"

#include <QBuffer>

#include <cstdint>

using namespace burgolan;
using namespace burgolan::fuzz;

namespace {

// Small enough that run-length pictures (whose size the file length does not bound) stay fast.
constexpr qint64 kMaxFuzzPixels = qint64(1) << 22;
constexpr qint64 kMaxRoundTripPixels = qint64(1) << 18;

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

// Other formats go the way Open Town sends them, every claimed size included: pictures over the
// fuzz run's size are refused by the same checks that refuse those over a town's.
void readOtherFormat(QBuffer& buffer)
{
    const TownReadResult result = readTownImage(buffer, kMaxFuzzPixels);
    if (!result.ok()) {
        check(!result.error.isEmpty());
        return;
    }
    checkTownImage(*result.image, kMaxFuzzPixels, AlphaBytes::Any);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const bmp::DecodeResult result = bmp::decodeBmp(buffer, kMaxFuzzPixels);
    if (checkDecoderAnswer(result, kMaxFuzzPixels, kMaxRoundTripPixels, roundTrip))
        readOtherFormat(buffer);
    return 0;
}
