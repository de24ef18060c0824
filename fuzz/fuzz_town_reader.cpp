// libFuzzer entry: any bytes through the BMP decoder. A decoded picture must be a well-formed
// town image, and writing it and decoding that again must give the same pixels.
#include "core/bmp/bmp_decoder.h"
#include "core/bmp/bmp_writer.h"

#include <QBuffer>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    bmp::DecodeResult result = bmp::decodeBmp(buffer, kMaxFuzzPixels);

    if (result.outcome != bmp::Outcome::Decoded) {
        check(!result.image);
        check(result.outcome == bmp::Outcome::NotOurs || !result.error.isEmpty());
        return 0;
    }
    check(result.image && !result.image->isNull());
    const QImage& image = *result.image;
    check(image.format() == QImage::Format_RGB32);
    check(isValidTownSize(image.width(), image.height()));
    check(qint64(image.width()) * image.height() <= kMaxFuzzPixels);
    // Every pixel opaque; reading them all also lets the sanitizers see any unwritten memory use.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            check(qAlpha(row[x]) == 255);
    }

    if (qint64(image.width()) * image.height() > kMaxRoundTripPixels)
        return 0;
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
    return 0;
}
