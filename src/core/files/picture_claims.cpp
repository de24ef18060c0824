#include "core/files/picture_claims.h"

#include <QLocale>

namespace burgolan {

qint64 maxDecodedBytesPerFileByte(const QByteArray& format, int bitsPerPixel)
{
    // Measured on one-colour pictures at their encoders' best: LZW in TIFF and GIF reaches about
    // 1400 to 1, deflate stays under 1032 to 1, and Qt's lossless WebP of a white 16383 x 16383
    // picture is 10 KB, about 104000 to 1. Fax coding of a blank one-bit page spends a bit a row,
    // so one-bit pictures hold up to their width in bytes per byte.
    if (bitsPerPixel == 1)
        return qint64(1) << 16;
    if (format == "webp")
        return qint64(1) << 18;
    return qint64(1) << 12;
}

std::optional<QString> claimRefusal(QSize claimed, qint64 decodedBytes, qint64 fileBytes, qint64 maxPerFileByte)
{
    if (fileBytes > 0 && decodedBytes <= fileBytes * maxPerFileByte) // no overflow: files are far below 2^47 bytes
        return std::nullopt;
    const QLocale c = QLocale::c();
    return QStringLiteral("The file claims a picture of %1 x %2 pixels, but its %3 bytes cannot hold one that big: "
                          "it is damaged or cut off.")
        .arg(claimed.width())
        .arg(claimed.height())
        .arg(c.toString(fileBytes));
}

} // namespace burgolan
