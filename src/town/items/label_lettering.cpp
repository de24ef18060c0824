/*
 * Works out where each letter of a label goes and letters the label onto a fresh sheet. One
 * placement step serves both the boxes used for hit tests and frames and the drawing itself, so
 * the two agree. A label without a curve is placed as a single line turned about its middle; one
 * with a curve is cut into letters, each with its own position and turn. The sheet is sized from
 * the boxes, lettered, then given its halo.
 */
#include "town/items/label_lettering.h"

#include "core/text_halo.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

// The text cut where a reader sees letters (a letter and its accents stay together).
std::vector<QString> lettersOf(const QString& text)
{
    std::vector<QString> letters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    // The finder gives -1 past the end, which stops the loop; an empty text yields no letters.
    while (finder.toNextBoundary() > 0) {
        const qsizetype to = finder.position();
        letters.push_back(text.mid(from, to - from));
        from = to;
    }
    return letters;
}

// Where one letter (or a turned label's line) goes: its baseline's middle and its turn.
struct Placed {
    QString text;
    QPointF middle;
    double degrees = 0;
    // The width along the baseline, half of it to each side of `middle`.
    double advance = 0;
};

// How far the baseline lies above the curve, negative for below. With ascent 12, descent 4 and
// distance 5: centred gives -4, so the letters reach 8 to either side; above gives 9, leaving 5
// under the descent; below gives -17, leaving 5 over the ascent.
double baselineOffset(const LabelCurve& curve, const QFontMetricsF& metrics)
{
    switch (curve.side) {
    case CurveSide::Centre: return -(metrics.ascent() - metrics.descent()) / 2;
    case CurveSide::Above: return curve.distance + metrics.descent();
    case CurveSide::Below: return -(curve.distance + metrics.ascent());
    }
    return 0;
}

std::vector<Placed> placed(const LabelItem& label)
{
    const QFontMetricsF metrics(label.font);
    if (!label.curve) {
        // A turned line turns about the middle of its box.
        const double advance = metrics.horizontalAdvance(label.text);
        const QPointF middle = label.topLeft + QPointF(advance / 2, metrics.height() / 2);
        const QTransform turn = QTransform().translate(middle.x(), middle.y()).rotate(label.angle);
        // The baseline's middle lies under the box's middle and turns with it: ascent 12 and
        // height 16 put it 4 below, which a quarter turn clockwise carries to 4 left.
        const QPointF baseline = turn.map(QPointF(0, metrics.ascent() - metrics.height() / 2));
        return {{label.text, baseline, double(label.angle), advance}};
    }
    // Each letter is measured alone, so kerning between pairs plays no part along a curve.
    const std::vector<QString> letters = lettersOf(label.text);
    std::vector<double> advances;
    advances.reserve(letters.size());
    for (const QString& letter : letters)
        advances.push_back(metrics.horizontalAdvance(letter));
    const CurveText set = setAlongCurve(labelCurveLine(*label.curve), advances, label.curve->centre,
                                        baselineOffset(*label.curve, metrics));
    std::vector<Placed> all;
    all.reserve(letters.size());
    // Letters, advances and the positions along the curve are matched by index, so all three must
    // keep the same order and length.
    for (std::size_t k = 0; k < letters.size(); ++k)
        all.push_back({letters[k], set.letters[k].middle, set.letters[k].degrees, advances[k]});
    return all;
}

// Built around the baseline's middle, then turned. An advance of 10, ascent 12 and height 16 give
// a box from (-5, -12) to (5, 4) before the turn.
QPolygonF boxOf(const Placed& letter, const QFontMetricsF& metrics)
{
    const QTransform turn = QTransform().translate(letter.middle.x(), letter.middle.y()).rotate(letter.degrees);
    return turn.map(QPolygonF(QRectF(-letter.advance / 2, -metrics.ascent(), letter.advance, metrics.height())));
}

} // namespace

CurveLine labelCurveLine(const LabelCurve& curve)
{
    // A closed curve of two points is treated as open: a loop needs at least three.
    const bool loops = curve.closed && curve.points.size() > 2;
    return CurveLine(curveSpans(curve.points, curve.smoothness, loops), loops);
}

std::vector<QPolygonF> letterBoxes(const LabelItem& label)
{
    const QFontMetricsF metrics(label.font);
    std::vector<QPolygonF> boxes;
    for (const Placed& letter : placed(label))
        boxes.push_back(boxOf(letter, metrics));
    return boxes;
}

// Works on its own copy of the label and gives nothing when the text is empty, the lettering lies
// wholly outside the town, or the sheet cannot be allocated.
std::optional<LabelItem> letteredTurned(QSize town, LabelItem label)
{
    const QFontMetricsF metrics(label.font);
    // Limited first, so that the margin and the halo below use the same width.
    label.haloWidth = std::clamp(label.haloWidth, 0, kMaxHaloWidth);
    const std::vector<Placed> letters = placed(label);
    QRectF bounds;
    for (const Placed& letter : letters)
        bounds |= boxOf(letter, metrics).boundingRect();
    // Italics and overhangs poke out; the halo reaches its width further.
    const double margin = std::ceil(metrics.height() / 2) + label.haloWidth;
    // With height 15 and halo 3 the margin is 8 + 3 = 11 on every side. Cutting to the town keeps
    // a label far over the edge from taking memory for pixels outside it.
    const QRect sheetArea = bounds.adjusted(-margin, -margin, margin, margin).toAlignedRect() & QRect(QPoint(0, 0), town);
    if (label.text.isEmpty() || sheetArea.isEmpty())
        return std::nullopt;
    QImage sheet(sheetArea.size(), QImage::Format_ARGB32_Premultiplied);
    if (sheet.isNull())
        return std::nullopt;
    // A new image's pixels are uninitialised, so it must be cleared before lettering.
    sheet.fill(Qt::transparent);
    {
        // The painter ends with this block, before the sheet is given its halo and moved into the
        // label.
        QPainter painter(&sheet);
        painter.setFont(label.font);
        painter.setPen(label.ink);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const Placed& letter : letters) {
            painter.save();
            // From town coordinates to the sheet's own, then to the letter's baseline middle, so
            // that the turn is about that point.
            painter.translate(letter.middle - QPointF(sheetArea.topLeft()));
            painter.rotate(letter.degrees);
            painter.drawText(QPointF(-letter.advance / 2, 0), letter.text);
            painter.restore();
        }
    }
    addHalo(sheet, label.haloWidth, label.haloColor);
    label.sheet = std::move(sheet);
    // Set together with the sheet: its position in the town is what places the pixels.
    label.sheetTopLeft = sheetArea.topLeft();
    return label;
}

} // namespace burgolan
