#include "town/town_painter.h"

#include "core/text_halo.h"
#include "town/items/label_lettering.h"
#include "town/town_document.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace burgolan {

void stampPicture(TownDocument& document, QPoint topLeft, const QImage& keyed, const BuildingSource& source, int scale)
{
    if (keyed.isNull())
        return;
    document.addItem(BuildingItem{keyed, topLeft, source.original, source.turn, source.name, scale});
}

void paintDab(TownDocument& document, QPointF centre, double radius, const QColor& rim, const QColor& fill)
{
    document.addDabs({centre}, radius, rim, fill);
}

void paintDabs(TownDocument& document, const std::vector<QPointF>& centres, double radius, const QColor& rim,
               const QColor& fill)
{
    // Each dab's own rectangle is kept and announced by the document: a long diagonal is a band
    // of small rectangles, not its bounding box.
    document.addDabs(centres, radius, rim, fill);
}

std::optional<LabelItem> letteredLabel(QSize town, QPointF topLeft, const QString& text, const TextStyle& style,
                                       const QColor& ink)
{
    // The glyphs are drawn on a small transparent sheet and laid onto the town. The sheet has
    // the screen's resolution, so the point size gives the same pixels as on screen whatever
    // resolution a town file stored; and only the text's own rectangle is ever touched.
    const QFontMetricsF metrics(style.Font);
    // Italics and overhangs poke out; the halo reaches its width further.
    const int haloWidth = std::clamp(style.HaloWidth, 0, kMaxHaloWidth);
    const double margin = std::ceil(metrics.height() / 2) + haloWidth;
    const QRectF textBox(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    const QRect sheetArea =
        textBox.adjusted(-margin, -margin, margin, margin).toAlignedRect() & QRect(QPoint(0, 0), town);
    if (text.isEmpty() || sheetArea.isEmpty())
        return std::nullopt;
    QImage sheet(sheetArea.size(), QImage::Format_ARGB32_Premultiplied);
    if (sheet.isNull())
        return std::nullopt; // no memory for the text's own rectangle: nothing is drawn
    sheet.fill(Qt::transparent);
    {
        QPainter painter(&sheet);
        painter.setFont(style.Font);
        painter.setPen(ink);
        painter.drawText(QPointF(topLeft.x() - sheetArea.x(), topLeft.y() - sheetArea.y() + metrics.ascent()), text);
    }
    addHalo(sheet, style.HaloWidth, style.HaloColor);
    return LabelItem{text, style.Font, ink, haloWidth, style.HaloColor, topLeft, sheet, sheetArea.topLeft()};
}

std::optional<LabelItem> letteredAgain(QSize town, const LabelItem& label)
{
    if (!label.level())
        return letteredTurned(town, label);
    TextStyle style;
    style.Font = label.font;
    style.HaloWidth = label.haloWidth;
    style.HaloColor = label.haloColor;
    return letteredLabel(town, label.topLeft, label.text, style, label.ink);
}

void printLabel(TownDocument& document, QPointF topLeft, const QString& text, const TextStyle& style,
                const QColor& ink)
{
    if (auto label = letteredLabel(document.size(), topLeft, text, style, ink))
        document.addItem(std::move(*label));
}

} // namespace burgolan
