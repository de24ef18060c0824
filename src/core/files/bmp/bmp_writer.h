#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

namespace burgolan {

// Bytes of a 24-bit BMP of width x height as writeTownFile writes it (54 header bytes, rows
// padded to 4 bytes). 3,221,127,222 for 32767 x 32767: it fits the format's 32-bit size field.
qint64 townFileBytes(int width, int height);

// Writes town as a 24-bit uncompressed BMP (BITMAPINFOHEADER, bottom-up rows), streamed in
// batches of rows with no full-size copy. The file goes through QSaveFile: the old file at path
// is replaced only when everything was written and committed; a failed, full-disk or
// interrupted save leaves it as it was. False on failure, with the reason in *error (if given).
// Alpha is ignored. town must be 1..32767 pixels each way.
bool writeTownFile(const QString& path, const QImage& town, QString* error);

// The same BMP bytes written to an open device (no commit step). Used by writeTownFile.
bool writeTownImage(QIODevice& device, const QImage& town, QString* error);

} // namespace burgolan
