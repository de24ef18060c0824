#pragma once
// JPEG files with an APP1 Exif segment put in by hand: the orientation tag, or damage to it.
#include <QByteArray>

namespace burgolan::testing {

// An Exif segment's data ("Exif\0\0" and a TIFF header in big- or little-endian order) whose
// first directory holds `entries` (each 12 bytes, as exifEntry makes them) and says so;
// `countOverride` >= 0 claims that many entries instead.
QByteArray exifData(const QByteArray& entries, bool bigEndian = true, int countOverride = -1,
                    quint32 directoryOffset = 8, quint32 nextDirectory = 0);

// One directory entry: tag, type, count and a value of two bytes (padded to four).
QByteArray exifEntry(quint16 tag, quint16 type, quint32 count, quint16 value, bool bigEndian = true);

// An orientation tag (0x0112, SHORT, one value).
QByteArray orientationEntry(quint16 value, bool bigEndian = true);

// jpeg with an APP1 segment of `data` put just after its start marker; `lengthOverride` > 0
// writes that segment length instead of the true one.
QByteArray withApp1(const QByteArray& jpeg, const QByteArray& data, int lengthOverride = 0);

} // namespace burgolan::testing
