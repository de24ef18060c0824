#pragma once
// Picture files whose headers claim another size than the data they hold, in the formats Qt's
// readers take, and JPEG files of the kinds cameras and print programs make.
#include <QByteArray>
#include <QImage>

namespace burgolan::testing {

// The file Qt's writer makes of picture in format ("jpeg", "tiff", "webp"), with quality (-1:
// the writer's own) and, for JPEG, progressive scans.
QByteArray qtPicture(const QImage& picture, const char* format, int quality = -1, bool progressive = false);

// A CMYK JPEG (with Adobe's marker, as print programs write them) of diagonal bands of inks.
QByteArray cmykJpeg(int width, int height, int quality);

// A JPEG of one grey level everywhere at quality 100, progressive and with optimised Huffman
// tables: as compressible as a JPEG comes from libjpeg.
QByteArray flatGreyJpeg(int width, int height);

// A valid progressive colour JPEG of about `scans` scans: every coefficient of every component
// sent on its own, one bit at a time.
QByteArray manyScanJpeg(int width, int height, int scans);

// The same file with its header saying width x height: the frame header of a JPEG, the first
// image directory of a TIFF, the lossless header of a WebP. Empty when the field is not found.
QByteArray jpegClaiming(QByteArray jpeg, int width, int height);
QByteArray tiffClaiming(QByteArray tiff, int width, int height);
QByteArray webpClaiming(QByteArray webp, int width, int height);

// A GIF of width x height whose one LZW block holds a single pixel.
QByteArray gifClaiming(int width, int height);

} // namespace burgolan::testing
