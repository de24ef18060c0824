// Views at every zoom: which picture they read (the town, the town halved, a pyramid level), and
// that every view pixel shows that picture's pixel under its centre, whichever way the row is
// picked (eight at a time or one by one).
#include "core/view/zoom.h"
#include "town/half_reduction.h"
#include "town/view_paint.h"
#include "town/view_pyramid.h"

#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace burgolan;

namespace {

// The product wraps at 32 bits and the shift keeps its upper 24 as colour under an opaque alpha: 0
// gives 0xFF000000, 1 gives 0xFF9E3779. Neighbouring indices get unlike colours, so a pick that is
// one pixel off shows.
QRgb noise(quint32 i)
{
    return 0xFF000000u | (i * 2654435761u >> 8);
}

QImage noiseTown(QSize size)
{
    QImage town(size, QImage::Format_RGB32);
    // 977 and 7919 are primes, so two pixels could share an index only if they lay at least 7919
    // columns apart. No town here is that wide.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            town.setPixel(x, y, noise(quint32(977 * x + 7919 * y)));
    return town;
}

// The level pixel under town point `at` one way, or -1 when `at` lies so close to a level pixel's
// edge that rounding may put it on either side.
int levelPixelUnder(double at, int reduction)
{
    // With reduction 16, town point 100 is at 6.25 and gives pixel 6, while 96 is at 6.0, an edge,
    // and gives -1. Reduction 1 gives the town pixel itself.
    const double inLevel = at / reduction;
    return std::abs(inLevel - std::round(inLevel)) < 1e-6 ? -1 : int(std::floor(inLevel));
}

// Opaque, so it survives a premultiplied picture unchanged and can be compared exactly.
constexpr QRgb kBackground = 0xFF123456u;

} // namespace

// Each test runs once for every row of its _data slot. The first two check the steps on their own,
// the choice of level and the picking of a row's pixels; the last paints whole views and compares
// them with the picture they should have been read from.
class TestViewPaint : public QObject {
    Q_OBJECT
private slots:
    void levelIsTheCoarsestNoCoarserThanTheView_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("levelCount");
        QTest::addColumn<int>("level");
        // Level k takes 4 * 2^k town pixels a side. Fitting 32767 into 900 puts about 36.4 town
        // pixels under a view pixel, so level 3 (32) is right and level 4 (64) too coarse. A short
        // pyramid caps the answer at its last level.
        QTest::newRow("1/5: 4 town pixels a level pixel") << 0.2 << 12 << 0;
        QTest::newRow("1/8: 8 exactly") << 1.0 / 8 << 12 << 1;
        QTest::newRow("1/12: 8, as 16 would be coarser") << 1.0 / 12 << 12 << 1;
        QTest::newRow("32767 fitted into 900") << 900.0 / 32767 << 14 << 3;
        QTest::newRow("1/64") << 1.0 / 64 << 14 << 4;
        QTest::newRow("1/64 with three levels: the last") << 1.0 / 64 << 3 << 2;
        QTest::newRow("1/10000") << 1e-4 << 14 << 11;
    }
    void levelIsTheCoarsestNoCoarserThanTheView()
    {
        QFETCH(double, zoom);
        QFETCH(int, levelCount);
        QFETCH(int, level);
        QCOMPARE(pyramidLevelFor(zoom, levelCount), level);
    }

    void rowsPickTheirColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("step");
        QTest::newRow("fitted view of a big town") << 1024 << 900 << 0.0 << 1.1377;
        QTest::newRow("one level pixel a view pixel") << 64 << 64 << 0.0 << 1.0;
        QTest::newRow("just under two") << 200 << 100 << 0.3 << 1.999;
        // From the first of eight columns to the last is seven steps: 16 at this step, about 20 at
        // 2.9 in the next row.
        QTest::newRow("eight columns spanning fifteen or sixteen") << 300 << 100 << 0.0 << 16.0 / 7;
        QTest::newRow("wider steps than sixteen hold") << 300 << 100 << 0.0 << 2.9;
        // The first centre falls at -2.25 and the last at 116.25, so the clamp holds them to
        // columns 0 and 99.
        QTest::newRow("held at both ends") << 100 << 80 << -3.0 << 1.5;
        QTest::newRow("ends on the row's last pixel, seven past the eights") << 42 << 31 << 0.0 << 1.37;
        QTest::newRow("runs of one column") << 50 << 90 << 0.0 << 0.5;
        QTest::newRow("row narrower than sixteen") << 9 << 21 << 0.0 << 0.4;
        QTest::newRow("one pixel") << 1 << 13 << 0.0 << 0.01;
    }
    void rowsPickTheirColumns()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(double, start);
        QFETCH(double, step);
        // Exactly sized, so a read or write past either end shows under AddressSanitizer.
        std::vector<QRgb> row(std::size_t(width), 0);
        for (int i = 0; i < width; ++i)
            row[std::size_t(i)] = noise(quint32(i));
        std::vector<int> columns(std::size_t(count), 0);
        // A view pixel reads the column under its centre, hence the half: at step 1.1377, pixel 7
        // is at 8.53 and reads column 8. The clamp keeps every index inside the row.
        for (int i = 0; i < count; ++i)
            columns[std::size_t(i)] = std::clamp(int(std::floor(start + (i + 0.5) * step)), 0, width - 1);
        // Zero has no alpha while every noise pixel is opaque, so an entry left unwritten can't
        // pass for a picked one.
        std::vector<QRgb> out(std::size_t(count), 0);
        pickColumns(row.data(), width, columns.data(), out.data(), count);
        for (int i = 0; i < count; ++i)
            QVERIFY2(out[std::size_t(i)] == row[std::size_t(columns[std::size_t(i)])], qPrintable(QString::number(i)));
    }

    void everyZoomShowsThePixelUnderEachCentre_data()
    {
        QTest::addColumn<QSize>("townSize");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("scroll");
        // How the view's painter reaches its picture: moved by `shift`, clipped to `clip` (view
        // pixels; none when empty), into a picture of `format`.
        QTest::addColumn<QPoint>("shift");
        QTest::addColumn<QRect>("clip");
        QTest::addColumn<QImage::Format>("format");
        // The plain case: no shift, and an empty rectangle, for which the test sets no clip.
        const QPoint still;
        const QRect whole;
        const QImage::Format plain = QImage::Format_RGB32;
        QTest::newRow("1/16, town ends inside the view") << QSize(1600, 960) << 1.0 / 16 << QPointF(0, 0)
            << still << whole << plain;
        QTest::newRow("1/24, scrolled by fractions") << QSize(4800, 3000) << 1.0 / 24 << QPointF(13.25, 7.5)
            << still << whole << plain;
        QTest::newRow("1/5, level 0 scrolled") << QSize(1600, 960) << 0.2 << QPointF(31.5, 17)
            << still << whole << plain;
        QTest::newRow("odd town fitted") << QSize(3001, 2000) << fitZoom({3001, 2000}, {300, 200}) << QPointF(0, 0)
            << still << whole << plain;
        // 700 x 500 at 1/64 is a level of 11 x 8 pixels, cut blocks included, so nearly all of the
        // picture must stay background.
        QTest::newRow("1/64, level narrower than sixteen") << QSize(700, 500) << 1.0 / 64 << QPointF(0, 0)
            << still << whole << plain;
        QTest::newRow("1/4, level 0 one for one") << QSize(1600, 960) << 0.25 << QPointF(9, 4)
            << still << whole << plain;
        QTest::newRow("0.3, halved, scrolled by fractions") << QSize(1601, 961) << 0.3 << QPointF(13.7, 2.2)
            << still << whole << plain;
        QTest::newRow("1/3, halved, town ends inside") << QSize(700, 501) << 1.0 / 3 << QPointF(0, 0)
            << still << whole << plain;
        QTest::newRow("1/2, halved one for one") << QSize(1600, 960) << 0.5 << QPointF(101, 33)
            << still << whole << plain;
        QTest::newRow("2/3, the town") << QSize(1600, 960) << 2.0 / 3 << QPointF(50.5, 20.25)
            << still << whole << plain;
        QTest::newRow("3/2, town ends inside") << QSize(301, 77) << 1.5 << QPointF(0.75, 0)
            << still << whole << plain;
        QTest::newRow("3") << QSize(1600, 960) << 3.0 << QPointF(1000, 301)
            << still << whole << plain;
        QTest::newRow("16, scrolled by fractions") << QSize(1600, 960) << 16.0 << QPointF(5003.5, 2001.25)
            << still << whole << plain;
        // The clip is set after the shift and moves with it: its left edge, 20, lands on picture
        // column 13.
        QTest::newRow("2/3, moved and clipped painter") << QSize(1600, 960) << 2.0 / 3 << QPointF(50.5, 20.25)
                                                        << QPoint(-7, 5) << QRect(20, 11, 150, 97) << plain;
        QTest::newRow("0.3, moved and clipped painter") << QSize(1601, 961) << 0.3 << QPointF(13.7, 2.2)
                                                        << QPoint(3, 0) << QRect(0, 40, 299, 60) << plain;
        QTest::newRow("3, clipped, premultiplied picture") << QSize(1600, 960) << 3.0 << QPointF(1000, 301) << still
                                                           << QRect(33, 0, 100, 150)
                                                           << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("2/3, moved, premultiplied picture") << QSize(1600, 960) << 2.0 / 3 << QPointF(50.5, 20.25)
                                                           << QPoint(11, -4) << whole
                                                           << QImage::Format_ARGB32_Premultiplied;
    }
    void everyZoomShowsThePixelUnderEachCentre()
    {
        QFETCH(QSize, townSize);
        QFETCH(double, zoom);
        QFETCH(QPointF, scroll);
        QFETCH(QPoint, shift);
        QFETCH(QRect, clip);
        QFETCH(QImage::Format, format);
        const QImage town = noiseTown(townSize);
        ViewPyramid pyramid;
        pyramid.build(town);
        HalfReduction half;
        const ViewMapping mapping{zoom, scroll};
        // The expected picture and its reduction are chosen here by zoom, apart from the painting.
        // For the halved case it is a full reduction of the town, not what `half` holds, so a
        // wrong partial reduction would show.
        QImage level = town;
        int r = 1;
        if (viewNeedsPyramid(zoom)) {
            level = pyramid.level(pyramidLevelFor(zoom, pyramid.levelCount()));
            r = ViewPyramid::reduction(pyramidLevelFor(zoom, pyramid.levelCount()));
        } else if (viewNeedsHalf(zoom)) {
            level = reduced(town, 2);
            r = 2;
        }
        QImage picture(300, 200, format);
        picture.fill(kBackground);
        {
            QPainter painter(&picture);
            painter.translate(shift);
            if (!clip.isEmpty())
                painter.setClipRect(clip);
            // The rectangle is the whole picture in view coordinates. A shift of (-7, 5) makes it
            // start at (7, -5), which the painter moves back to the picture's corner. The painter
            // then ends with its block, before the picture is read.
            paintTownView(painter, town, pyramid, half, mapping, QRect(-shift, picture.size()));
        }
        const QImage view = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < view.height(); ++y) {
            for (int x = 0; x < view.width(); ++x) {
                // Taking the shift away turns a picture pixel back into a view pixel, the
                // coordinates the clip is given in.
                if (!clip.isEmpty() && !clip.contains(QPoint(x, y) - shift)) {
                    QVERIFY2(view.pixel(x, y) == kBackground, "painted outside the clip");
                    continue;
                }
                // `near` is the view pixel's top left corner. Once that is past the town's right
                // or bottom edge, no part of the pixel shows town, so it must be background.
                const QPointF near = mapping.townPoint(QPointF(x, y) - shift);
                const QPointF centre = mapping.townPoint(QPointF(x + 0.5, y + 0.5) - shift);
                const QString where = QStringLiteral("view pixel %1, %2").arg(x).arg(y);
                if (near.x() >= town.width() || near.y() >= town.height()) {
                    QVERIFY2(view.pixel(x, y) == kBackground, qPrintable(where));
                    continue;
                }
                // At zoom 3/2 with a town 77 high, view row 115 starts at 76.67 but has its centre
                // at 77: partly town, yet no town pixel under the centre to compare with.
                if (centre.x() >= town.width() || centre.y() >= town.height())
                    continue; // a view pixel cut by the town's edge
                // The centre is inside the town and levels round their size up, so these indices
                // stay inside the level even in a cut last block.
                const int lx = levelPixelUnder(centre.x(), r);
                const int ly = levelPixelUnder(centre.y(), r);
                if (lx >= 0 && ly >= 0)
                    QVERIFY2(view.pixel(x, y) == level.pixel(lx, ly), qPrintable(where));
            }
        }
    }
};

// Painting into a QImage needs no application object.
QTEST_APPLESS_MAIN(TestViewPaint)
#include "test_view_paint.moc"
