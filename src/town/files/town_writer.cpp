#include "town/files/town_writer.h"

#include "core/files/bmp/bmp_writer.h"
#include "core/files/bmp/pixel_pack.h"
#include "core/files/bmp/town_rows.h"
#include "core/files/bmp/save_file.h"
#include "core/files/png/png_encoder.h"
#include "core/files/town_format.h"
#include "town/town_file/ora_file.h"

#include <QFileInfo>
#include <QImageWriter>

namespace burgolan {
namespace {

constexpr int kJpegQuality = 92;
constexpr int kLosslessQuality = 100; // Qt's WebP writer turns lossless at 100

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

QString knownExtensions()
{
    QStringList names;
    for (const WritableFormat& format : writableFormats()) {
        for (const QString& suffix : format.suffixes)
            names << QLatin1Char('.') + suffix;
    }
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

FileFiller qtWriter(const QImage& town, const char* format, int quality)
{
    return [&town, format, quality](QIODevice& device, QString* error) {
        QImageWriter writer(&device, format);
        writer.setQuality(quality);
        if (writer.write(town))
            return true;
        return fail(error, writer.errorString());
    };
}

// Qt's WebP writer turns the town into red, green, blue bytes first. Qt converts big pictures
// on its thread pool and waits for the pool forever when no thread can be started, so the
// copy is made here, row by row, and the writer finds nothing to convert.
FileFiller webpWriter(const QImage& town)
{
    return [&town](QIODevice& device, QString* error) {
        QImage rgb(town.size(), QImage::Format_RGB888);
        if (rgb.isNull())
            return fail(error, QStringLiteral("There is not enough memory to save the town."));
        TownRows rows(town);
        for (int y = 0; y < town.height(); ++y) {
            const QRgb* row = rows.row(y);
            if (!row)
                return fail(error, QStringLiteral("There is not enough memory to save the town."));
            packRgb24(row, rgb.scanLine(y), town.width());
        }
        return qtWriter(rgb, "webp", kLosslessQuality)(device, error);
    };
}

// The one place a town is written in a format: a Burgolan town with `items` (the picture as its
// base when there are none), every other format with the pixels alone.
bool writeInFormat(const QString& path, TownFormat format, const QImage& town, const TownItems* items, QString* error,
                   png::PngSize pngSize)
{
    switch (format) {
    case TownFormat::Ora: {
        QString reason;
        if (items)
            return writeOraFile(path, town, *items, reason) || fail(error, reason);
        TownItems none;
        none.reset(town.size(), std::nullopt);
        return writeOraFile(path, town, none, reason) || fail(error, reason);
    }
    case TownFormat::Bmp:
        return writeTownFile(path, town, error);
    case TownFormat::Png:
        return saveFileAtomically(
            path,
            [&town, compression = png::compressionFor(pngSize)](QIODevice& device, QString* reason) {
                return png::writePng(device, town, compression, reason);
            },
            error);
    case TownFormat::Jpeg:
        return saveFileAtomically(path, qtWriter(town, "jpeg", kJpegQuality), error);
    case TownFormat::WebP:
        if (town.width() > kMaxWebPSide || town.height() > kMaxWebPSide)
            return fail(error, QStringLiteral("A WebP picture can be at most %1 x %1 pixels; this town is %2 x %3.")
                                   .arg(kMaxWebPSide).arg(town.width()).arg(town.height()));
        return saveFileAtomically(path, webpWriter(town), error);
    }
    return fail(error, QString());
}

std::optional<TownFormat> formatNamed(const QString& path, QString* error)
{
    const std::optional<TownFormat> format = writableFormatFor(path);
    if (!format) {
        const QString suffix = QFileInfo(path).suffix();
        fail(error, (suffix.isEmpty() ? QStringLiteral("The file name has no extension to tell the picture format.")
                                      : QStringLiteral("Pictures named .%1 cannot be written.").arg(suffix))
                        + QStringLiteral(" Name the file with %1.").arg(knownExtensions()));
    }
    return format;
}

} // namespace

bool saveTownFile(const QString& path, const QImage& town, QString* error, png::PngSize pngSize)
{
    const std::optional<TownFormat> format = formatNamed(path, error);
    return format && writeInFormat(path, *format, town, nullptr, error, pngSize);
}

bool saveTownFile(const QString& path, TownFormat format, const QImage& town, QString* error, png::PngSize pngSize)
{
    return writeInFormat(path, format, town, nullptr, error, pngSize);
}

bool saveTown(const QString& path, const QImage& town, const TownItems& items, QString* error, png::PngSize pngSize)
{
    const std::optional<TownFormat> format = formatNamed(path, error);
    return format && writeInFormat(path, *format, town, &items, error, pngSize);
}

bool saveTown(const QString& path, TownFormat format, const QImage& town, const TownItems& items, QString* error)
{
    return writeInFormat(path, format, town, &items, error, png::PngSize::Fast);
}

} // namespace burgolan
