#include "core/files/town_format.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace burgolan {

std::vector<WritableFormat> writableFormats()
{
    std::vector<WritableFormat> formats{
        {TownFormat::Ora, QStringLiteral("Burgolan towns"), {QStringLiteral("ora")}},
        {TownFormat::Bmp, QStringLiteral("Bitmap files"), {QStringLiteral("bmp")}},
        {TownFormat::Png, QStringLiteral("PNG pictures"), {QStringLiteral("png")}},
        {TownFormat::Jpeg, QStringLiteral("JPEG pictures"), {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
    };
    if (QImageWriter::supportedImageFormats().contains("webp"))
        formats.push_back({TownFormat::WebP, QStringLiteral("WebP pictures"), {QStringLiteral("webp")}});
    return formats;
}

std::optional<TownFormat> writableFormatFor(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty())
        return std::nullopt;
    for (const WritableFormat& format : writableFormats()) {
        if (format.suffixes.contains(suffix))
            return format.format;
    }
    return std::nullopt;
}

QStringList readableSuffixes()
{
    QStringList suffixes{QStringLiteral("bmp"), QStringLiteral("png"), QStringLiteral("ora")};
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        if (!suffixes.contains(suffix))
            suffixes << suffix;
    }
    return suffixes;
}

} // namespace burgolan
