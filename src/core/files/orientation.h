#pragma once
// Pictures stored turned or mirrored, with a tag (EXIF's orientation, 1..8) that says how to
// show them upright. The town holds them upright: decoded rows are placed where the tag puts
// them, straight into the town image, so no second full-size picture is ever needed.
#include <QImage>
#include <QRgb>
#include <QSize>

namespace burgolan {

// EXIF's orientation values: 1 as stored, 2 mirrored left to right, 3 turned half round,
// 4 mirrored top to bottom, 5 mirrored across the main diagonal, 6 turned a quarter clockwise,
// 7 mirrored across the other diagonal, 8 turned a quarter anticlockwise. Anything else is 1.
constexpr int uprightOrientation(int tag)
{
    return tag >= 1 && tag <= 8 ? tag : 1;
}

// Orientations 5 to 8 swap width and height.
constexpr bool swapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// The upright size of a picture stored as `stored`.
QSize uprightSize(QSize stored, int orientation);

// Places `rowCount` stored rows (first stored row `firstRow`, each `stored.width()` pixels,
// `stride` pixels apart) of a picture stored as `stored` into `upright`, which has
// uprightSize(stored, orientation).
void placeStoredRows(const QRgb* rows, qsizetype stride, int firstRow, int rowCount, QSize stored, int orientation,
                     QImage& upright);

// Qt's QImageIOHandler::Transformations value as an EXIF orientation.
int orientationOfQtTransformation(int transformation);

} // namespace burgolan
