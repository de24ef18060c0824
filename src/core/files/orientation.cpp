#include "core/files/orientation.h"

#include <QImageIOHandler>

namespace burgolan {

QSize uprightSize(QSize stored, int orientation)
{
    return swapsSides(orientation) ? stored.transposed() : stored;
}

void placeStoredRows(const QRgb* rows, qsizetype stride, int firstRow, int rowCount, QSize stored, int orientation,
                     QImage& upright)
{
    const int w = stored.width();
    const int h = stored.height();
    // Where the stored pixel (0, y) lands and how far one step right in the stored row moves.
    for (int i = 0; i < rowCount; ++i) {
        const QRgb* src = rows + qsizetype(i) * stride;
        const int y = firstRow + i;
        int x0 = 0, y0 = 0, dx = 0, dy = 0;
        switch (orientation) {
        case 2: x0 = w - 1; y0 = y; dx = -1; break;
        case 3: x0 = w - 1; y0 = h - 1 - y; dx = -1; break;
        case 4: x0 = 0; y0 = h - 1 - y; dx = 1; break;
        case 5: x0 = y; y0 = 0; dy = 1; break;
        case 6: x0 = h - 1 - y; y0 = 0; dy = 1; break;
        case 7: x0 = h - 1 - y; y0 = w - 1; dy = -1; break;
        case 8: x0 = y; y0 = w - 1; dy = -1; break;
        default: x0 = 0; y0 = y; dx = 1; break;
        }
        if (dy == 0) {
            auto* line = reinterpret_cast<QRgb*>(upright.scanLine(y0));
            for (int x = 0; x < w; ++x)
                line[x0 + dx * x] = src[x];
            continue;
        }
        // A stored row becomes a column.
        uchar* const bits = upright.bits();
        const qsizetype bpl = upright.bytesPerLine();
        for (int x = 0; x < w; ++x)
            reinterpret_cast<QRgb*>(bits + qsizetype(y0 + dy * x) * bpl)[x0] = src[x];
    }
}

int orientationOfQtTransformation(int transformation)
{
    switch (transformation) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
    }
}

} // namespace burgolan
