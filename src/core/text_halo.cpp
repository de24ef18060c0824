#include "core/text_halo.h"

#include "core/files/convert_here.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace burgolan {

bool withinHalo(int dx, int dy, int width)
{
    return dx * dx + dy * dy <= width * width + width;
}

void addHalo(QImage& sheet, int width, const QColor& colour)
{
    width = std::clamp(width, 0, kMaxHaloWidth);
    if (width == 0 || sheet.isNull())
        return;
    if (sheet.format() != QImage::Format_ARGB32_Premultiplied)
        sheet = convertHere(sheet, QImage::Format_ARGB32_Premultiplied);

    std::vector<QPoint> reach;
    for (int dy = -width; dy <= width; ++dy)
        for (int dx = -width; dx <= width; ++dx)
            if (withinHalo(dx, dy, width))
                reach.emplace_back(dx, dy);

    const int w = sheet.width();
    const int h = sheet.height();
    QImage halo(sheet.size(), QImage::Format_ARGB32_Premultiplied);
    if (halo.isNull())
        return;
    const QRgb solid = colour.rgba();
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(halo.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int coverage = 0;
            for (const QPoint& d : reach) {
                const int sx = x + d.x();
                const int sy = y + d.y();
                if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                    continue;
                coverage = std::max(coverage, qAlpha(reinterpret_cast<const QRgb*>(sheet.constScanLine(sy))[sx]));
                if (coverage == 255)
                    break;
            }
            const int alpha = coverage * qAlpha(solid) / 255;
            out[x] = qPremultiply(qRgba(qRed(solid), qGreen(solid), qBlue(solid), alpha));
        }
    }
    // The glyphs go over their halo unchanged.
    QPainter painter(&halo);
    painter.drawImage(0, 0, sheet);
    painter.end();
    sheet = std::move(halo);
}

} // namespace burgolan
