#pragma once
// Checks the fuzz targets make of a decoded town picture. A failed check aborts, which the
// fuzzer and the replay both report with the input.
#include "core/files/bmp/bmp_decoder.h"
#include "core/files/bmp/town_image.h"

#include <QImage>

#include <cstdlib>

namespace burgolan::fuzz {

inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

inline qint64 pixels(const QSize& size)
{
    return qint64(size.width()) * size.height();
}

enum class AlphaBytes { Opaque, Any };

// A town image of a town size. Our decoders write 0xff into the unused byte of every pixel, and
// reading every pixel lets the sanitizers see a row that is too short. Qt's conversion of
// 16-bit-per-channel pictures to Format_RGB32 (Qt 6.4) keeps their alpha in that byte, so
// pictures Qt read are not held to it.
inline void checkTownImage(const QImage& image, qint64 maxPixels, AlphaBytes alpha)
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

// Checks what one of our decoders answered: a decoded picture is an opaque town image within
// maxPixels, and one of at most roundTripPixels goes through roundTrip; a refused one says why.
// True when the decoder left the bytes to others.
template <typename RoundTrip>
bool checkDecoderAnswer(const bmp::DecodeResult& result, qint64 maxPixels, qint64 roundTripPixels, RoundTrip roundTrip)
{
    switch (result.outcome) {
    case bmp::Outcome::Decoded:
        check(result.image.has_value());
        checkTownImage(*result.image, maxPixels, AlphaBytes::Opaque);
        if (pixels(result.image->size()) <= roundTripPixels)
            roundTrip(*result.image);
        return false;
    case bmp::Outcome::Refused:
        check(!result.image && !result.error.isEmpty());
        return false;
    case bmp::Outcome::NotOurs:
        check(!result.image);
        return true;
    }
    return false;
}

} // namespace burgolan::fuzz
