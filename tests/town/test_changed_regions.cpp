// A stroke, its undo and its redo announce the rectangles along its dabs, never their bounding
// box: together they hold every changed pixel and not much more, and the reduced copies behind
// zoomed-out views stay equal to a fresh reduction.
#include "core/circle_paint.h"
#include "core/stroke_dabs.h"
#include "town/document_pyramid.h"
#include "town/town_document.h"
#include "town/town_painter.h"
#include "town/view_pyramid.h"

#include <QRegion>
#include <QSignalSpy>
#include <QTest>

using namespace burgolan;

namespace {

// Red runs over 40 to 89 and green over 90 to 149, so neighbouring pixels differ and a pixel
// restored from the wrong place shows. The stroke colour used below, (30, 90, 200), does not occur
// here, so a fully painted pixel counts as changed.
QImage groundTown()
{
    QImage town(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < town.height(); ++y)
        for (int x = 0; x < town.width(); ++x)
            town.setPixel(x, y, qRgb(40 + x % 50, 90 + y % 60, 150));
    return town;
}

std::vector<QRect> announced(const QSignalSpy& spy)
{
    std::vector<QRect> rects;
    for (const auto& args : spy)
        rects.push_back(args.at(0).toRect());
    return rects;
}

// Every pixel that differs between `from` and `to` lies in one of `rects`.
QString uncoveredChange(const QImage& from, const QImage& to, const std::vector<QRect>& rects)
{
    // Gathers the rectangles into one region and reports the first uncovered change in row order;
    // an empty string means every change was announced. Both images must have the same size.
    QRegion covered;
    for (const QRect& r : rects)
        covered += r;
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x)
            if (from.pixel(x, y) != to.pixel(x, y) && !covered.contains(QPoint(x, y)))
                return QStringLiteral("(%1, %2) changed unannounced").arg(x).arg(y);
    return {};
}

qint64 totalArea(const std::vector<QRect>& rects)
{
    // Overlaps count each time here: two equal 10 by 10 rectangles give 200, while regionArea
    // gives 100 for them, since a QRegion's rectangles never overlap.
    qint64 sum = 0;
    for (const QRect& r : rects)
        sum += qint64(r.width()) * r.height();
    return sum;
}

qint64 regionArea(const QRegion& region)
{
    qint64 sum = 0;
    for (const QRect& r : region)
        sum += qint64(r.width()) * r.height();
    return sum;
}

QString pyramidDifference(const ViewPyramid& kept, const QImage& town)
{
    ViewPyramid fresh;
    fresh.build(town);
    // Checked first, so the loop below never asks for a level that `fresh` lacks.
    if (kept.levelCount() != fresh.levelCount())
        return QStringLiteral("level count");
    for (int k = 0; k < kept.levelCount(); ++k)
        if (kept.level(k) != fresh.level(k))
            return QStringLiteral("level %1 differs").arg(k);
    return {};
}

} // namespace

class TestChangedRegions : public QObject {
    Q_OBJECT
private slots:
    void strokeUndoAndRedoAnnounceTheirBand_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<int>("radius");
        QTest::newRow("long diagonal") << QPointF(4, 4) << QPointF(630, 470) << 4;
        QTest::newRow("steep, thin") << QPointF(300, 2) << QPointF(330, 478) << 1;
        QTest::newRow("other diagonal, wide") << QPointF(620, 20) << QPointF(30, 460) << 12;
        QTest::newRow("horizontal") << QPointF(5, 240) << QPointF(635, 240) << 6;
        QTest::newRow("off the town's edge") << QPointF(-30, -30) << QPointF(700, 300) << 5;
        QTest::newRow("one dab") << QPointF(100, 100) << QPointF(100, 100) << 3;
    }
    void strokeUndoAndRedoAnnounceTheirBand()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(int, radius);
        TownDocument document;
        document.replaceTown(groundTown());
        DocumentPyramid pyramid(document);
        // Asks for the levels before the stroke, so the comparisons below concern a pyramid that
        // already existed when the town changed.
        pyramid.built();
        // Starts with `from` itself, so a stroke without length still has a dab.
        std::vector<QPointF> dabs{from};
        for (const QPointF& dab : joiningDabs(from, to, radius, true))
            dabs.push_back(dab);
        QRegion band;
        for (const QPointF& c : dabs)
            band += circleBounds(c.x(), c.y(), radius) & document.image().rect();
        const QRect bounds = band.boundingRect();

        const QImage before = document.image().copy();
        // Made after replaceTown, so the first phase holds the stroke's announcements alone.
        QSignalSpy changed(&document, &TownDocument::changed);
        paintDabs(document, dabs, radius, Qt::black, QColor(30, 90, 200));
        const QImage after = document.image().copy();
        QVERIFY(after != before);

        struct Phase {
            const char* name;
            const QImage& from;
            const QImage& to;
        };
        // Order matters: the stroke is already painted when the loop starts, so the first phase
        // only checks, and undo and redo need it in the history. Each phase names the images it
        // runs between.
        const Phase phases[] = {{"paint", before, after}, {"undo", after, before}, {"redo", before, after}};
        for (const Phase& phase : phases) {
            // Comparing with a QByteArray compares the text, where two plain pointers would
            // compare addresses.
            if (phase.name == QByteArray("undo"))
                document.undo();
            else if (phase.name == QByteArray("redo"))
                document.redo();
            QCOMPARE(document.image(), phase.to);
            const std::vector<QRect> rects = announced(changed);
            changed.clear();
            QVERIFY2(!rects.empty(), phase.name);
            QCOMPARE(uncoveredChange(phase.from, phase.to, rects), QString());
            // Rectangles along a diagonal band hold about twice its pixels; its bounding box holds
            // ten to twenty times as many.
            const qint64 area = totalArea(rects);
            // The sum counts overlapping pixels again and must still stay within twice the band.
            // The diagonal rows make this bite; for the horizontal stroke, band and bounding box
            // are nearly the same.
            QVERIFY2(area <= regionArea(band) * 2,
                     qPrintable(QStringLiteral("%1: %2 pixels announced for a band of %3 (bounding box %4)")
                                    .arg(phase.name)
                                    .arg(area)
                                    .arg(regionArea(band))
                                    .arg(qint64(bounds.width()) * bounds.height())));
            QCOMPARE(pyramidDifference(pyramid.built(), document.image()), QString());
        }
    }

    // The step keeps the band's pixels too, so a long stroke's shape alone never costs the
    // history its bounding box.
    void strokeKeepsOnlyItsBandForUndo()
    {
        TownDocument document;
        document.replaceTown(groundTown());
        std::vector<QPointF> dabs = joiningDabs(QPointF(0, 0), QPointF(639, 479), 3, true);
        paintDabs(document, dabs, 3, Qt::black, Qt::blue);
        // At four bytes a pixel the whole town is 1,228,800 bytes, so the history must stay below
        // 122,880.
        const qint64 boundingBoxBytes = qint64(640) * 480 * 4;
        QVERIFY2(document.historyBytes() < boundingBoxBytes / 10,
                 qPrintable(QString::number(document.historyBytes())));
        // The smaller history must still restore each pixel exactly.
        document.undo();
        QCOMPARE(document.image(), groundTown());
    }
};

// QImage needs no GUI application, so a core one is enough.
QTEST_GUILESS_MAIN(TestChangedRegions)
#include "test_changed_regions.moc"
