// The reduced copies behind zoomed-out views: exact block averages, built when first needed and
// kept equal to a fresh build after edits and their undo.
#include "support/core/town_fill.h"
#include "town/document_pyramid.h"
#include "town/half_reduction.h"
#include "town/town_document.h"
#include "town/view_paint.h"
#include "town/view_pyramid.h"

#include <QPainter>
#include <QtTest>

using namespace burgolan;

namespace {

QImage noiseTown(QSize size)
{
    QImage town(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            town.setPixel(x, y, 0xFF000000u | ((977u * x + 7919u * y) * 2654435761u >> 8));
    return town;
}

// The rounded mean colour of the block of `factor` x `factor` town pixels at reduced (x, y),
// counted pixel by pixel.
QRgb blockMean(const QImage& town, int factor, int x, int y)
{
    int r = 0, g = 0, b = 0, n = 0;
    for (int sy = y * factor; sy < std::min((y + 1) * factor, town.height()); ++sy) {
        for (int sx = x * factor; sx < std::min((x + 1) * factor, town.width()); ++sx) {
            const QRgb p = town.pixel(sx, sy);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    }
    return qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
}

void compareWithFreshBuild(const ViewPyramid& kept, const QImage& town)
{
    ViewPyramid fresh;
    fresh.build(town);
    QCOMPARE(kept.levelCount(), fresh.levelCount());
    for (int k = 0; k < fresh.levelCount(); ++k)
        QCOMPARE(kept.level(k), fresh.level(k));
}

} // namespace

class TestViewPyramid : public QObject {
    Q_OBJECT
private slots:
    void blocksAreAveragedAndEdgesCount()
    {
        QImage town(6, 5, QImage::Format_RGB32);
        town.fill(qRgb(0, 0, 0));
        QPainter(&town).fillRect(0, 0, 2, 4, QColor(200, 100, 40)); // half of the first block
        town.setPixel(5, 4, qRgb(90, 30, 3));                       // alone in its cut block
        const QImage level = reduced(town, 4);
        QCOMPARE(level.size(), QSize(2, 2));
        QCOMPARE(level.pixel(0, 0), qRgb(100, 50, 20));
        QCOMPARE(level.pixel(1, 1), qRgb(45, 15, 2)); // (90 + 0) / 2 rounded: block holds 2 pixels
        QCOMPARE(level.pixel(1, 0), qRgb(0, 0, 0));
    }

    // Whole blocks are summed several at a time and big towns in two bands on two threads; cut
    // blocks at the edges one pixel at a time. Every pixel must be its block's mean either way.
    void everyReducedPixelIsItsBlocksMean_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("factor");
        QTest::newRow("cut edges, by 4") << QSize(203, 157) << 4;
        QTest::newRow("cut edges, by 2") << QSize(203, 157) << 2;
        QTest::newRow("exact blocks, by 16") << QSize(64, 48) << 16;
        QTest::newRow("two bands, by 4") << QSize(3001, 2803) << 4;
        QTest::newRow("two bands, by 2, four at a time") << QSize(4001, 2803) << 2;
    }
    void everyReducedPixelIsItsBlocksMean()
    {
        QFETCH(QSize, size);
        QFETCH(int, factor);
        const QImage town = noiseTown(size);
        const QImage level = reduced(town, factor);
        QCOMPARE(level.size(), QSize((size.width() + factor - 1) / factor, (size.height() + factor - 1) / factor));
        for (int y = 0; y < level.height(); ++y) {
            for (int x = 0; x < level.width(); ++x) {
                if (level.pixel(x, y) != blockMean(town, factor, x, y))
                    QFAIL(qPrintable(QStringLiteral("reduced pixel %1, %2").arg(x).arg(y)));
            }
        }
    }

    void levelsGoDownToOnePixelWithinATenthOfTheTown()
    {
        ViewPyramid pyramid;
        const QImage town = noiseTown({1000, 300});
        std::vector<int> steps;
        pyramid.build(town, [&steps](int done, int total) {
            QCOMPARE(total, ViewPyramid::kBuildSteps);
            steps.push_back(done);
        });
        QVERIFY(std::is_sorted(steps.begin(), steps.end()));
        QCOMPARE(steps.back(), ViewPyramid::kBuildSteps);
        QCOMPARE(pyramid.level(0).size(), QSize(250, 75));
        QCOMPARE(pyramid.level(0), reduced(town, 4)); // made in bands, the same pixels
        QCOMPARE(pyramid.level(pyramid.levelCount() - 1).size(), QSize(1, 1));
        QVERIFY(pyramid.bytes() * 10 <= town.sizeInBytes());
    }

    void keptCurrentOnceBuiltThroughEditsUndoAndNewPictures()
    {
        TownDocument document;
        document.replaceTown(noiseTown({203, 157}));
        DocumentPyramid pyramid(document);
        test::fillArea(document, QRect(37, 61, 45, 30), Qt::red);
        QVERIFY(!pyramid.pyramid().isBuilt()); // nothing needed it yet

        compareWithFreshBuild(pyramid.built(), document.image());
        document.beginEdit(QStringLiteral("Scatter"));
        test::fillArea(document, QRect(190, 150, 40, 40), Qt::blue);
        test::fillArea(document, QRect(0, 0, 3, 3), Qt::green);
        document.endEdit();
        compareWithFreshBuild(pyramid.pyramid(), document.image());
        document.undo();
        compareWithFreshBuild(pyramid.pyramid(), document.image());
        document.undo(); // a step from before the build
        compareWithFreshBuild(pyramid.pyramid(), document.image());
        document.redo();
        compareWithFreshBuild(pyramid.pyramid(), document.image());

        document.replaceTown(noiseTown({40, 900}));
        QVERIFY(!pyramid.pyramid().isBuilt());
        compareWithFreshBuild(pyramid.built(), document.image());
    }

    void halvedTownKeptCurrentThroughScrollsEditsAndNewPictures()
    {
        TownDocument document;
        document.replaceTown(noiseTown({611, 433}));
        DocumentPyramid levels(document);
        HalfReduction& half = levels.half();
        auto compareWithFresh = [&] {
            const QImage fresh = reduced(document.image(), 2);
            const QRect held = half.held();
            QVERIFY(!held.isEmpty());
            for (int y = held.top(); y <= held.bottom(); ++y)
                for (int x = held.left(); x <= held.right(); ++x)
                    QVERIFY2(half.cover(document.image(), held).pixel(x - held.left(), y - held.top()) == fresh.pixel(x, y),
                             qPrintable(QStringLiteral("halved pixel %1, %2").arg(x).arg(y)));
        };
        // A view scrolled about: right a little (the margin holds it), far right, down, back.
        const QRect view(10, 20, 120, 80);
        for (const QPoint scroll : {QPoint(0, 0), QPoint(6, 0), QPoint(150, 30), QPoint(150, 100), QPoint(0, 0)}) {
            const QRect blocks = view.translated(scroll);
            half.cover(document.image(), blocks);
            QVERIFY(half.held().contains(blocks));
            compareWithFresh();
        }
        // Edits inside, across the edge of and outside what is held, then undone and redone.
        test::fillArea(document, QRect(30, 50, 41, 23), Qt::red);
        test::fillArea(document, QRect(150, 20, 200, 300), Qt::blue);
        test::fillArea(document, QRect(600, 400, 11, 33), Qt::green);
        compareWithFresh();
        document.undo();
        document.undo();
        compareWithFresh();
        document.redo();
        compareWithFresh();
        half.cover(document.image(), QRect(200, 150, 105, 66)); // the bottom-right corner, cut by the edge
        compareWithFresh();

        document.replaceTown(noiseTown({40, 90}));
        QVERIFY(half.held().isEmpty());
        half.cover(document.image(), QRect(0, 0, 20, 45));
        compareWithFresh();
    }

    void viewsPaintCrispInAndSmoothOut_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("scroll");
        QTest::newRow("1:1 scrolled") << 1.0 << QPointF(37, 11);
        QTest::newRow("4x") << 4.0 << QPointF(400, 120);
        QTest::newRow("3/2") << 1.5 << QPointF(3, 0);
        QTest::newRow("2/3") << 2.0 / 3 << QPointF(0, 0);
        QTest::newRow("1/3, from the town halved") << 1.0 / 3 << QPointF(0, 0);
        QTest::newRow("1/16, from the pyramid") << 1.0 / 16 << QPointF(0, 0);
    }
    void viewsPaintCrispInAndSmoothOut()
    {
        QFETCH(double, zoom);
        QFETCH(QPointF, scroll);
        // Left half red, right half blue, a 1-pixel grid line every 16 pixels in the red half.
        QImage town(1600, 960, QImage::Format_RGB32);
        town.fill(Qt::blue);
        QPainter(&town).fillRect(0, 0, 800, 960, Qt::red);
        for (int x = 0; x < 800; x += 16)
            for (int y = 0; y < 960; ++y)
                town.setPixel(x, y, qRgb(255, 255, 0));
        ViewPyramid pyramid;
        pyramid.build(town);
        HalfReduction half;
        const ViewMapping mapping{zoom, scroll};
        QImage view(300, 200, QImage::Format_RGB32);
        view.fill(Qt::black);
        {
            QPainter painter(&view);
            paintTownView(painter, town, pyramid, half, mapping, view.rect());
        }
        for (int y = 0; y < view.height(); y += 7) {
            for (int x = 0; x < view.width(); x += 5) {
                const QPoint pixel = mapping.townPixel(QPointF(x + 0.5, y + 0.5));
                if (!town.rect().contains(pixel)) {
                    QCOMPARE(view.pixel(x, y), qRgb(0, 0, 0));
                } else if (zoom >= 1) {
                    // Every town pixel a crisp square: well inside one, the view shows it unmixed.
                    const QPointF at = mapping.townPoint(QPointF(x + 0.5, y + 0.5)) - pixel;
                    if (at.x() > 0.3 && at.x() < 0.7 && at.y() > 0.3 && at.y() < 0.7)
                        QCOMPARE(view.pixel(x, y), town.pixel(pixel));
                } else if (pixel.x() > 800 + 2 / zoom) {
                    QCOMPARE(view.pixel(x, y), qRgb(0, 0, 255)); // far from the seam: unmixed
                } else if (pixel.x() < 800 - 2 / zoom && zoom < 0.1) {
                    // Grid lines 1 in 16 averaged into the red: yellow's green shows at about 1/16.
                    const QColor c(view.pixel(x, y));
                    QCOMPARE(c.red(), 255);
                    QVERIFY2(qAbs(c.green() - 16) <= 2, qPrintable(QString::number(c.green())));
                    QCOMPARE(c.blue(), 0);
                }
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestViewPyramid)
#include "test_view_pyramid.moc"
