#pragma once
// Builds PNG files chunk by chunk, so that tests can state damaged and lying ones exactly.
#include <QByteArray>
#include <QImage>

namespace burgolan::testing {

// One chunk: length, type, data and the CRC a reader checks (wrongCrc: a CRC that fails).
QByteArray pngChunk(const char* type, const QByteArray& data, bool wrongCrc = false);

// The IHDR chunk: colour type 2 is RGB, 0 grey, 3 palette, 6 RGBA.
QByteArray pngHeader(quint32 width, quint32 height, int bitDepth = 8, int colourType = 2);

// The signature followed by the chunks.
QByteArray pngFile(const QByteArray& chunks);

// Rows (each a filter byte and its samples) as zlib data for IDAT.
QByteArray zlibData(const QByteArray& rows);

// An 8-bit RGB PNG of width x height whose unfiltered rows are all one colour, in one IDAT.
QByteArray plainRgbPng(int width, int height, int storedRows);

// The file Qt's own PNG writer makes of picture.
QByteArray qtPng(const QImage& picture);

} // namespace burgolan::testing
