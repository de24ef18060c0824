#pragma once
// What a picture file's header claims, checked against what the file can hold, before anything
// is allocated for it. Each format packs at most so many decoded bytes into one file byte, even
// for the most compressible honest picture (one colour everywhere, at the encoder's best);
// a header that claims more is lying about its size or the file was cut off long before its end.
#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace burgolan {

// JPEG with Huffman coding spends at least one bit on every 8 x 8 block of its first component,
// so no JPEG holds more than 512 pixels per file byte; one colour everywhere at quality 100 comes
// to 64 (as Qt writes it) and 256 (grey, progressive, optimised Huffman tables).
inline constexpr qint64 kMaxJpegPixelsPerByte = 1024;

// The most decoded bytes (at the depth bitsPerPixel that the format's reader delivers) that a
// file of the given format (Qt's lower-case format name: "tiff", "gif", "webp", ...) can honestly
// hold per byte.
qint64 maxDecodedBytesPerFileByte(const QByteArray& format, int bitsPerPixel);

// A reason to refuse a picture of `claimed` pixels whose decoding makes `decodedBytes` from a
// file of `fileBytes`, given the format's bound; nullopt when the file can hold it.
std::optional<QString> claimRefusal(QSize claimed, qint64 decodedBytes, qint64 fileBytes, qint64 maxPerFileByte);

} // namespace burgolan
