// Labels turned to any whole degree, and set along a curve: the lettering and its halo turn
// with the label, a curve drawn either way gives the same lettering, and both come back from the
// town file's description as they went.
#include "core/text_halo.h"
#include "town/items/following_labels.h"
#include "town/items/label_lettering.h"
#include "town/items/town_item.h"
#include "town/town_document.h"
#include "town/town_file/item_description.h"
#include "town/town_painter.h"

#include <QFontMetricsF>
#include <QJsonDocument>
#include <QtTest>

#include <cmath>

using namespace burgolan;

namespace {

const QSize kTown(400, 300);
const QColor kInk(20, 20, 120);
const QColor kHalo(255, 250, 200);

LabelItem plainLabel(const QString& text)
{
    TextStyle style;
    style.Font = QFont(QStringLiteral("DejaVu Sans"), 14);
    style.HaloWidth = 2;
    style.HaloColor = kHalo;
    return *letteredLabel(kTown, QPointF(140.5, 130.25), text, style, kInk);
}

// Pixels of the sheet mostly ink (a glyph's body) and mostly halo.
struct Inked {
    std::vector<QPointF> ink, halo;
};

Inked inkOf(const LabelItem& label)
{
    Inked found;
    for (int y = 0; y < label.sheet.height(); ++y)
        for (int x = 0; x < label.sheet.width(); ++x) {
            const QColor c = QColor::fromRgba(qUnpremultiply(label.sheet.pixel(x, y)));
            const QPointF at = QPointF(label.sheetTopLeft) + QPointF(x + 0.5, y + 0.5);
            if (c.alpha() == 255 && c.blue() > 100 && c.red() < 60)
                found.ink.push_back(at);
            else if (c.alpha() == 255 && c.red() > 240 && c.blue() < 210)
                found.halo.push_back(at);
        }
    return found;
}

std::optional<LabelItem> readBack(const LabelItem& label)
{
    const TownItem item = label;
    const EncodedItems encoded = encodeItems({&item});
    QString error;
    std::optional<DecodedItems> back = decodeItems(QJsonDocument::fromJson(encoded.json).array(), error);
    if (!back)
        return std::nullopt;
    const QImage sheet = label.sheet;
    if (!attachPictures(*back, [&](const QString&, QString&) { return sheet; }, error))
        return std::nullopt;
    return std::get<LabelItem>(back->items.front());
}

} // namespace

class TestTurnedLabels : public QObject {
    Q_OBJECT

private slots:
    // At every angle the ink lies in the turned lettering box, the halo around it, and the line
    // runs along the angle: its ink spreads far along it and little across it.
    void turnsWithItsHalo_data()
    {
        QTest::addColumn<int>("angle");
        for (int angle : {45, 90, 135, 180, 225, 270, 315, 37, -20})
            QTest::newRow(qPrintable(QString::number(angle))) << angle;
    }
    void turnsWithItsHalo()
    {
        QFETCH(int, angle);
        LabelItem label = plainLabel(QStringLiteral("Bridge Lane"));
        const QRect level = kinds::frame(label);
        label.angle = angle;
        std::optional<LabelItem> turned = letteredAgain(kTown, label);
        QVERIFY(turned);
        const std::vector<QPolygonF> boxes = letterBoxes(*turned);
        QCOMPARE(boxes.size(), std::size_t(1));
        // The box is the level one turned about its middle.
        QVERIFY(std::abs(boxes[0].boundingRect().center().x() - QRectF(level).center().x()) < 1.5);
        const Inked inked = inkOf(*turned);
        QVERIFY(inked.ink.size() > 100);
        QVERIFY(inked.halo.size() > 100);
        const QPolygonF grown = QTransform()
                                    .translate(boxes[0].boundingRect().center().x(), boxes[0].boundingRect().center().y())
                                    .rotate(angle)
                                    .map(QPolygonF(QRectF(QPointF(-level.width() / 2.0 - 3, -level.height() / 2.0 - 3),
                                                          QSizeF(level.width() + 6, level.height() + 6))));
        const double radians = angle * M_PI / 180;
        const QPointF along(std::cos(radians), std::sin(radians));
        const QPointF across(-along.y(), along.x());
        double least = 1e9, most = -1e9, leastAcross = 1e9, mostAcross = -1e9;
        for (const QPointF& p : inked.ink) {
            QVERIFY2(grown.containsPoint(p, Qt::OddEvenFill), qPrintable(QStringLiteral("ink at %1, %2").arg(p.x()).arg(p.y())));
            least = std::min(least, QPointF::dotProduct(p, along));
            most = std::max(most, QPointF::dotProduct(p, along));
            leastAcross = std::min(leastAcross, QPointF::dotProduct(p, across));
            mostAcross = std::max(mostAcross, QPointF::dotProduct(p, across));
        }
        QVERIFY(most - least > 0.8 * level.width());
        QVERIFY(mostAcross - leastAcross < level.height() + 2);
        // The halo lies around the ink: each halo pixel is within its width (and the
        // smoothing) of some ink.
        for (std::size_t k = 0; k < inked.halo.size(); k += 7) {
            const QPointF h = inked.halo[k];
            QVERIFY(std::any_of(inked.ink.begin(), inked.ink.end(), [&](const QPointF& i) {
                return std::hypot(i.x() - h.x(), i.y() - h.y()) < kMaxHaloWidth + 2;
            }));
        }
        std::optional<LabelItem> back = readBack(*turned);
        QVERIFY(back);
        QCOMPARE(back->angle, angle);
        QCOMPARE(kinds::frame(*back), kinds::frame(*turned));
    }

    // Set along a curve drawn left to right or right to left, the same words read the same way:
    // the lettering is the same, pixel for pixel.
    void readsTheSameWhicheverWayTheCurveWasDrawn_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("on the curve") << int(CurveSide::Centre);
        QTest::newRow("above it") << int(CurveSide::Above);
        QTest::newRow("below it") << int(CurveSide::Below);
    }
    void readsTheSameWhicheverWayTheCurveWasDrawn()
    {
        QFETCH(int, side);
        const std::vector<QPointF> river{{20, 200}, {120, 120}, {230, 190}, {330, 130}, {390, 160}};
        LabelItem label = plainLabel(QStringLiteral("River Bran"));
        LabelCurve curve{river, 70, false, 0, CurveSide(side), 10};
        const CurveLine line = labelCurveLine(curve);
        curve.centre = line.length() * 0.45;
        label.curve = curve;
        std::optional<LabelItem> forward = letteredAgain(kTown, label);
        QVERIFY(forward);
        std::reverse(curve.points.begin(), curve.points.end());
        curve.centre = labelCurveLine(curve).length() - curve.centre;
        label.curve = curve;
        std::optional<LabelItem> backward = letteredAgain(kTown, label);
        QVERIFY(backward);
        QCOMPARE(backward->sheetTopLeft, forward->sheetTopLeft);
        QVERIFY(backward->sheet == forward->sheet);

        // The ink keeps to its side of the curve, within a line's height of it.
        const Inked inked = inkOf(*forward);
        QVERIFY(inked.ink.size() > 100);
        const QFontMetricsF metrics(label.font);
        int up = 0, down = 0;
        for (const QPointF& p : inked.ink) {
            const double along = line.nearestAlong(p);
            const QPointF on = line.pointAt(along);
            const QPointF d = line.directionAt(along);
            // The curve here runs left to right: "up" is to its left.
            const double offset = QPointF::dotProduct(p - on, QPointF(d.y(), -d.x()));
            QVERIFY2(std::abs(offset) < metrics.height() + 10 + 2, qPrintable(QString::number(offset)));
            (offset > 0 ? up : down)++;
        }
        if (CurveSide(side) == CurveSide::Above)
            QVERIFY(down == 0);
        if (CurveSide(side) == CurveSide::Below)
            QVERIFY(up == 0);
        if (CurveSide(side) == CurveSide::Centre)
            QVERIFY(up > 0 && down > 0);

        forward->follows = 17;
        std::optional<LabelItem> back = readBack(*forward);
        QVERIFY(back);
        QVERIFY(back->curve == forward->curve);
        QCOMPARE(back->follows, ItemId(17));
        // Moved, the curve goes with it.
        const LabelItem moved = kinds::moved(*forward, QPoint(5, -3));
        QCOMPARE(moved.curve->points.front(), forward->curve->points.front() + QPointF(5, -3));
    }

    // A label set along a path goes with it: moved, lettered again along the reshaped curve,
    // and left where it lies, following nothing, when the path goes; undo brings each back.
    void followsItsPath()
    {
        const QRgb paper = qRgb(250, 245, 230);
        QImage blank(kTown, QImage::Format_RGB32);
        blank.fill(paper);
        TownDocument document;
        document.replaceTown(blank, {}, paper);
        PathItem river;
        river.points = {{20, 200}, {150, 120}, {260, 200}, {390, 150}};
        river.style.width = 24;
        const ItemId riverId = document.addItem(reshaped(river), QStringLiteral("Path"));
        LabelItem label = plainLabel(QStringLiteral("River Bran"));
        label.curve = curveOf(river, 180, CurveSide::Above, 6);
        label.follows = riverId;
        const ItemId labelId = document.addItem(*letteredAgain(kTown, label), QStringLiteral("Text Along Path"));
        const auto labelNow = [&] { return std::get<LabelItem>(*document.items().find(labelId)); };
        const auto fresh = [&] {
            QImage picture = blank.copy();
            document.items().drawAll(picture);
            return picture;
        };
        const QImage first = document.image().copy();
        const QPoint sheetAt = labelNow().sheetTopLeft;

        document.moveItems({riverId}, QPoint(7, -5), QStringLiteral("Move"));
        QCOMPARE(labelNow().sheetTopLeft, sheetAt + QPoint(7, -5));
        QCOMPARE(labelNow().curve->points, std::get<PathItem>(*document.items().find(riverId)).points);

        PathItem bent = std::get<PathItem>(*document.items().find(riverId));
        bent.points[1] += QPointF(0, 60);
        QVERIFY(document.replaceItems({{riverId, reshaped(bent)}}, QStringLiteral("Move Point")));
        QCOMPARE(labelNow().curve->points, bent.points);
        QCOMPARE(labelNow().curve->centre, 180.0);
        QCOMPARE(document.image(), fresh());

        const QImage sheet = labelNow().sheet;
        document.removeItems({riverId}, QStringLiteral("Delete"));
        QCOMPARE(labelNow().follows, ItemId(0));
        QVERIFY(labelNow().sheet == sheet);
        QCOMPARE(document.image(), fresh());
        document.undo();
        QCOMPARE(labelNow().follows, riverId);
        document.undo();
        document.undo();
        QCOMPARE(document.image(), first);
        QCOMPARE(labelNow().sheetTopLeft, sheetAt);
    }

    // A level label is described as it always was, without the new fields.
    void levelLabelsKeepTheirDescription()
    {
        const TownItem item = plainLabel(QStringLiteral("Mill"));
        const QByteArray json = encodeItems({&item}).json;
        QVERIFY(!json.contains("angle"));
        QVERIFY(!json.contains("curve"));
        QVERIFY(!json.contains("follows"));
    }
};

QTEST_MAIN(TestTurnedLabels)
#include "test_turned_labels.moc"
