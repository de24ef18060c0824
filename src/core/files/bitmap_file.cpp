/*
 * Loads a picture file into an RGB32 image, or records why that failed, and words the record as a
 * message. Reading goes through file kind, stated size, decoding, decoded size and conversion, and
 * stops at the first failure. The message takes its numbers from the record, so it needs the one
 * that read returned.
 */
#include "core/files/bitmap_file.h"

#include "core/files/convert_here.h"
#include "core/display_text.h"

#include <QFileInfo>
#include <QImageReader>

namespace burgolan {

namespace {

// One side over the limit is enough: 4097 x 1 is too large, 4096 x 4096 is not.
bool tooLarge(QSize size)
{
    return size.width() > kMaxBuildingSide || size.height() > kMaxBuildingSide;
}

} // namespace

BitmapRead readBuildingBitmap(const QString& path)
{
    BitmapRead read;
    // Only regular files: a pipe or device named like a picture would block or never end.
    if (!QFileInfo(path).isFile()) {
        read.problem = BitmapProblem::Unreadable;
        read.reason = QFileInfo::exists(path) ? QStringLiteral("The file is not a regular file.")
                                              : QStringLiteral("The file does not exist.");
        return read;
    }
    QImageReader reader(path);
    read.size = reader.size();
    // A format that states no size up front gives an invalid one; decoding then goes ahead and the
    // check after it decides.
    if (read.size.isValid() && tooLarge(read.size)) {
        read.problem = BitmapProblem::TooLarge;
        return read;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        read.problem = BitmapProblem::Unreadable;
        read.reason = reader.errorString();
        return read;
    }
    // The decoded size replaces the stated one, so the limit and the message use the real picture.
    read.size = image.size();
    if (tooLarge(read.size)) {
        read.problem = BitmapProblem::TooLarge;
        return read;
    }
    read.image = convertHere(image, QImage::Format_RGB32);
    if (read.image.isNull())
        read.problem = BitmapProblem::NoMemory;
    return read;
}

QString bitmapProblemText(const QString& path, const BitmapRead& read)
{
    const QString shown = elidedPath(path);
    switch (read.problem) {
    case BitmapProblem::TooLarge:
        return QStringLiteral("The picture in the file '%1' is %2 x %3 pixels. A building can be at most "
                              "%4 x %4 pixels.")
            .arg(shown)
            .arg(read.size.width())
            .arg(read.size.height())
            .arg(kMaxBuildingSide);
    case BitmapProblem::NoMemory:
        return QStringLiteral("There is not enough memory for the picture in the file '%1'.").arg(shown);
    // These share the general text below, which leaves out the reason.
    case BitmapProblem::Unreadable:
    case BitmapProblem::None:
        break;
    }
    return QStringLiteral("There is a problem with the file '") + shown + QStringLiteral("'. Please repair this file.");
}

} // namespace burgolan
