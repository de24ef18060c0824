#include "core/print/page_painting.h"

#include "core/view/preview_picture.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kCutMarkWidthMm = 0.2;

} // namespace

QImage townPart(const QImage& town, const QRect& part)
{
    if (part == town.rect())
        return town;
    if (town.depth() % 8 != 0)
        return town.copy(part);
    const uchar* first = town.constScanLine(part.top()) + qsizetype(part.left()) * (town.depth() / 8);
    QImage view(first, part.width(), part.height(), town.bytesPerLine(), town.format());
    view.setColorTable(town.colorTable());
    return view;
}

PagePixels townPixels(const QImage& town)
{
    return [&town](const QRect& part, QSize size) {
        const QImage picture = townPart(town, part);
        return size == part.size() ? picture : previewPicture(picture, size);
    };
}

void paintPrintPage(QPainter& painter, const QImage& town, const PrintPage& page, double dpi)
{
    paintPrintPage(painter, townPixels(town), town.size(), page, dpi);
}

void paintPrintPage(QPainter& painter, const PagePixels& pixels, QSize town, const PrintPage& page, double dpi)
{
    const QRect part = page.town.intersected(QRect(QPoint(0, 0), town));
    if (!part.isEmpty() && !page.target.isEmpty()) {
        painter.save();
        // The PDF engine then keeps the pixels exactly instead of compressing them as a JPEG.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        // The target in the town's own orientation, from the turned target's top-right corner.
        QSizeF size = page.target.size();
        if (page.turned) {
            painter.translate(page.target.topRight());
            painter.rotate(90);
            size.transpose();
        } else {
            painter.translate(page.target.topLeft());
        }
        const QSizeF inches = size / dpi;
        const double pixelsPerInch = std::max(part.width() / inches.width(), part.height() / inches.height());
        QSize wanted = part.size();
        if (pixelsPerInch > kMaxSheetPixelsPerInch * (1 + 1e-6))
            wanted = QSize(std::clamp(int(std::lround(inches.width() * kMaxSheetPixelsPerInch)), 1, part.width()),
                           std::clamp(int(std::lround(inches.height() * kMaxSheetPixelsPerInch)), 1, part.height()));
        const QImage picture = pixels(part, wanted);
        painter.drawImage(QRectF(QPointF(0, 0), size), picture);
        painter.restore();
    }

    if (!page.cutMarks.empty()) {
        painter.save();
        painter.setPen(QPen(Qt::black, kCutMarkWidthMm / kMillimetresPerInch * dpi, Qt::SolidLine, Qt::FlatCap));
        for (const QLineF& mark : page.cutMarks)
            painter.drawLine(mark);
        painter.restore();
    }
    if (!page.label.isEmpty()) {
        painter.save();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(std::max(1, int(page.label.height() * 0.7)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(page.label, Qt::AlignLeft | Qt::AlignVCenter, pageLabel(page));
        painter.restore();
    }
}

} // namespace burgolan
