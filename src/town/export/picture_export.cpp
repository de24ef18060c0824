#include "town/export/picture_export.h"

#include "core/files/png/png_encoder.h"

#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>

namespace burgolan {

namespace {

// Rows asked of the players' picture for JPEG and WebP at a time, so that its block of composed
// rows is reused.
constexpr int kAssembleRows = 512;

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// The whole picture in one image, for the writers that take only that.
QImage assembled(const PlayerPicture& picture)
{
    QImage whole(picture.size(), QImage::Format_RGB32);
    if (whole.isNull())
        return whole;
    for (int y = 0; y < whole.height(); y += kAssembleRows) {
        const QImage strip = picture.rows(y, std::min(kAssembleRows, whole.height() - y));
        if (strip.isNull())
            return QImage();
        for (int i = 0; i < strip.height(); ++i)
            std::copy_n(strip.constScanLine(i), std::size_t(whole.width()) * 4, whole.scanLine(y + i));
    }
    return whole;
}

} // namespace

QLatin1String pictureSuffix(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg: return QLatin1String("jpg");
    case PictureFormat::Webp: return QLatin1String("webp");
    case PictureFormat::Png: break;
    }
    return QLatin1String("png");
}

PlayerPictureOptions playerPictureOptions(const PictureExportChoice& choice, const GridLook& grid)
{
    PlayerPictureOptions options;
    options.gameMaster = choice.gameMaster;
    if (choice.grid)
        options.grid = grid;
    options.area = choice.area;
    if (choice.cellPixels > 0 && grid.geometry.cell > 0)
        options.scale = double(choice.cellPixels) / grid.geometry.cell;
    return options;
}

bool writePlayerPicture(const PlayerPicture& picture, PictureFormat format, const QString& fileName, QString* error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    bool written = false;
    if (format == PictureFormat::Png) {
        written = png::writePng(
            file, picture.size(), [&picture](int y, int count) { return picture.rows(y, count); },
            png::defaultCompression(), error);
    } else {
        const QImage whole = assembled(picture);
        if (whole.isNull()) {
            file.cancelWriting();
            return fail(error, QStringLiteral("There is not enough memory for a picture of %1 x %2 pixels.")
                                   .arg(picture.size().width())
                                   .arg(picture.size().height()));
        }
        QImageWriter writer(&file, format == PictureFormat::Jpeg ? "jpeg" : "webp");
        writer.setQuality(90);
        written = writer.write(whole);
        if (!written)
            fail(error, writer.errorString());
    }
    if (!written) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

} // namespace burgolan
