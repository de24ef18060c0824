#pragma once

#include "core/files/bmp/town_image.h"
#include "core/files/over_background.h"

#include <QIODevice>
#include <QImage>
#include <QString>

#include <new>
#include <optional>

namespace burgolan::bmp {

enum class Outcome {
    Decoded,  // image holds the picture
    Refused,  // a damaged or unsupported BMP: error says why
    NotOurs,  // not a BMP, or a BMP compression left to Qt's readers
};

struct DecodeResult {
    Outcome outcome = Outcome::Refused;
    std::optional<QImage> image;
    QString error;
};

inline constexpr qint64 kMaxTownPixels = qint64(kMaxTownSide) * kMaxTownSide;

// A refusal with its reason, for the user.
DecodeResult refused(const QString& why);

// Why a picture of width x height cannot be a town.
QString tooLargeForTown(qint64 width, qint64 height);

// What every decoder says when memory for the picture cannot be had.
QString noMemoryToRead();

// Runs a decoder's work, refusing the file (not throwing) when an allocation fails in it.
template <typename Decode>
DecodeResult decodeOrRefuse(Decode&& decode)
{
    try {
        return decode();
    } catch (const std::bad_alloc&) {
        return refused(noMemoryToRead());
    }
}

// Decodes a BMP from an open, random-access device straight into a town image, row by row.
// The headers are checked against device.size() before the image is allocated; run-length
// data is checked in a first pass that writes nothing. maxPixels lowers the size a picture may
// have (the fuzzer keeps its memory small with it). 32-bit pixels with an alpha mask in the
// header (bit fields, V4 and V5 headers) are laid over `background`. Never throws.
DecodeResult decodeBmp(QIODevice& device, qint64 maxPixels = kMaxTownPixels, QRgb background = kWhiteBackground);

} // namespace burgolan::bmp
