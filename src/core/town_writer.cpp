#include "core/town_writer.h"

#include "core/bmp/bmp_writer.h"
#include "core/bmp/save_file.h"
#include "core/png/png_encoder.h"
#include "core/town_format.h"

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

} // namespace

bool saveTownFile(const QString& path, const QImage& town, QString* error)
{
    const std::optional<TownFormat> format = writableFormatFor(path);
    if (!format) {
        const QString suffix = QFileInfo(path).suffix();
        return fail(error, (suffix.isEmpty() ? QStringLiteral("The file name has no extension to tell the picture format.")
                                             : QStringLiteral("Pictures named .%1 cannot be written.").arg(suffix))
                               + QStringLiteral(" Name the file with %1.").arg(knownExtensions()));
    }
    switch (*format) {
    case TownFormat::Bmp:
        return writeTownFile(path, town, error);
    case TownFormat::Png:
        return saveFileAtomically(
            path, [&town](QIODevice& device, QString* reason) { return png::writePng(device, town, reason); }, error);
    case TownFormat::Jpeg:
        return saveFileAtomically(path, qtWriter(town, "jpeg", kJpegQuality), error);
    case TownFormat::WebP:
        if (town.width() > kMaxWebPSide || town.height() > kMaxWebPSide)
            return fail(error, QStringLiteral("A WebP picture can be at most %1 x %1 pixels; this town is %2 x %3.")
                                   .arg(kMaxWebPSide).arg(town.width()).arg(town.height()));
        return saveFileAtomically(path, qtWriter(town, "webp", kLosslessQuality), error);
    }
    return fail(error, QString());
}

} // namespace burgolan
