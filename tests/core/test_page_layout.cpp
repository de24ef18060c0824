/*
 * Checks how a town picture is divided over printed pages, by geometry alone and without painting.
 * Each case builds a sheet and print options, passes them to planPages with the town's size, a
 * screen resolution of 96 and a grid cell size, and compares the plan's pages with numbers worked
 * out by hand. A page pairs a rectangle of town pixels with a target in printer units, measured
 * from the corner of the printable area. The town rectangle stays in unturned town coordinates
 * even when the page is turned, so widths and heights swap between the two.
 */
#include "core/print/page_layout.h"

#include <QPageLayout>
#include <QtTest>

using namespace burgolan;

namespace {

// 8 x 11 inches printable at 100 units per inch, half an inch of paper round it.
Sheet sheet(QSizeF printable = {800, 1100}, double dpi = 100)
{
    // The printable area starts at 0,0, so the paper's corner is negative: 800 x 1100 printable
    // gives a paper of 900 x 1200 from -50,-50. The margin is fixed in units, so it is half an
    // inch just at 100 units per inch.
    return {QRectF(QPointF(-50, -50), printable + QSizeF(100, 100)), printable, dpi};
}

PrintOptions options(PrintMode mode, double pixelsPerInch = 100, double overlapMm = 10, bool turn = false)
{
    PrintOptions o;
    o.mode = mode;
    // The unit keeps its default, which the cases here count as an inch; a case that needs
    // centimetres sets the unit afterwards.
    o.pixelsPerUnit = pixelsPerInch;
    o.overlapMm = overlapMm;
    o.turnToPage = turn;
    return o;
}

bool near(double a, double b)
{
    // The tolerance is absolute, since many expected values are 0, where a relative comparison
    // such as qFuzzyCompare is of no use.
    return std::abs(a - b) < 1e-6;
}

bool nearRect(const QRectF& a, const QRectF& b)
{
    return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.width(), b.width()) && near(a.height(), b.height());
}

QString text(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether `point` lies inside `rect`, edges excluded.
bool strictlyInside(const QPointF& point, const QRectF& rect)
{
    // The edges move inwards by the tolerance, so a cut mark that ends exactly on the town's edge
    // still counts as outside after rounding errors.
    return point.x() > rect.left() + 1e-6 && point.x() < rect.right() - 1e-6 && point.y() > rect.top() + 1e-6
        && point.y() < rect.bottom() - 1e-6;
}

bool within(const QRectF& inner, const QRectF& outer)
{
    // Here the tolerance widens the outer rectangle, so a target that fills the printable area
    // exactly is accepted.
    return inner.left() >= outer.left() - 1e-6 && inner.top() >= outer.top() - 1e-6
        && inner.right() <= outer.right() + 1e-6 && inner.bottom() <= outer.bottom() + 1e-6;
}

} // namespace

class TestPageLayout : public QObject {
    Q_OBJECT
private slots:
    void fitToPage_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::addColumn<QSizeF>("printable");
        QTest::addColumn<bool>("turn");
        QTest::addColumn<bool>("turned");
        QTest::addColumn<QRectF>("target");
        // The smaller ratio decides: 800 / 400 = 2 against 1100 / 200 = 5.5. At 2 the town is 800
        // x 400, and the 700 units left over are split into 350 above and below.
        QTest::newRow("wide town, upright page: width fills") << QSize(400, 200) << QSizeF(800, 1100) << false
                                                             << false << QRectF(0, 350, 800, 400);
        // Turned, the town is 200 x 400 and the ratios are 4 and 2.75. At 2.75 it is 550 x 1100,
        // larger than the 800 x 400 without turning, with 125 units free at each side.
        QTest::newRow("wide town turned to the upright page") << QSize(400, 200) << QSizeF(800, 1100) << true
                                                              << true << QRectF(125, 0, 550, 1100);
        // Town and page are both wide already, so turning would only shrink the picture; the
        // option permits a turn and doesn't force one.
        QTest::newRow("wide town on a wide page is not turned") << QSize(400, 200) << QSizeF(1100, 800) << true
                                                                << false << QRectF(0, 125, 1100, 550);
        QTest::newRow("square town is never turned") << QSize(300, 300) << QSizeF(800, 1100) << true << false
                                                     << QRectF(0, 150, 800, 800);
        QTest::newRow("town smaller than the page grows") << QSize(10, 20) << QSizeF(800, 1100) << false << false
                                                          << QRectF(125, 0, 550, 1100);
        // The extreme shape keeps its true width of 1100 / 32767, about 0.034 units, centred on
        // 400; the width is not raised to a whole unit.
        QTest::newRow("1 x 32767 town") << QSize(1, 32767) << QSizeF(800, 1100) << false << false
                                        << QRectF(400 - 550.0 / 32767, 0, 1100.0 / 32767, 1100);
        QTest::newRow("32767 x 1 town turned upright") << QSize(32767, 1) << QSizeF(800, 1100) << true << true
                                                       << QRectF(400 - 550.0 / 32767, 0, 1100.0 / 32767, 1100);
    }
    void fitToPage()
    {
        QFETCH(QSize, town);
        QFETCH(QSizeF, printable);
        QFETCH(bool, turn);
        QFETCH(bool, turned);
        QFETCH(QRectF, target);
        // The 100 pixels per inch have no effect in this mode: at that scale the first town would
        // take 400 x 200 units and not 800 x 400.
        const PagePlan plan = planPages(town, sheet(printable), options(PrintMode::Fit, 100, 10, turn), 96, 0);
        QCOMPARE(plan.count(), 1);
        const PrintPage page = plan.page(0);
        // The whole town is given unturned even on a turned page; only the target describes the
        // turned shape.
        QCOMPARE(page.town, QRect(QPoint(0, 0), town));
        QCOMPARE(page.turned, turned);
        QVERIFY2(nearRect(page.target, target), qPrintable(text(page.target)));
        QVERIFY(page.cutMarks.empty());
        QVERIFY(page.label.isEmpty());
    }

    // One page at a chosen scale from the top-left corner: the whole pixels that fit.
    void scaleOnOnePage_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::addColumn<double>("perUnit");
        QTest::addColumn<bool>("centimetres");
        QTest::addColumn<int>("gridCell");
        QTest::addColumn<bool>("gridCellScale");
        QTest::addColumn<QRect>("shown");
        QTest::addColumn<double>("scale");
        QTest::newRow("100 per inch, smaller than the page") << QSize(300, 200) << 100.0 << false << 0 << false
                                                             << QRect(0, 0, 300, 200) << 1.0;
        // The grid cell replaces the 100 per inch given: 50 pixels an inch make 2 units a pixel,
        // so 800 / 2 = 400 and 1100 / 2 = 550 pixels fit.
        QTest::newRow("grid cell of 50 is an inch") << QSize(3000, 2000) << 100.0 << false << 50 << true
                                                    << QRect(0, 0, 400, 550) << 2.0;
        // 50 pixels per 2.5 cm: 50.8 per inch, 1.9685 units each; 812.8 and 1117.6 fit.
        QTest::newRow("grid cell of 50 is 2.5 cm") << QSize(3000, 2000) << 40.0 << true << 50 << true
                                                   << QRect(0, 0, 406, 558) << 100 / 50.8;
        // 40 per cm: 101.6 per inch.
        QTest::newRow("40 per centimetre") << QSize(1000, 1000) << 40.0 << true << 0 << false
                                           << QRect(0, 0, 812, 1000) << 100 / 101.6;
        // With a cell size of 0 there is nothing to scale by, so the chosen 100 per inch applies
        // again.
        QTest::newRow("grid cell asked without a grid") << QSize(3000, 2000) << 100.0 << false << 0 << true
                                                        << QRect(0, 0, 800, 1100) << 1.0;
        // One pixel takes 100 / 0.05 = 2000 units, so not even one fits in 800. The count is
        // raised from 0 to 1, and the target may then reach past the printable area.
        QTest::newRow("a pixel larger than the page still shows") << QSize(5, 5) << 0.05 << false << 0 << false
                                                                  << QRect(0, 0, 1, 1) << 2000.0;
    }
    void scaleOnOnePage()
    {
        QFETCH(QSize, town);
        QFETCH(double, perUnit);
        QFETCH(bool, centimetres);
        QFETCH(int, gridCell);
        QFETCH(bool, gridCellScale);
        QFETCH(QRect, shown);
        QFETCH(double, scale);
        PrintOptions o = options(PrintMode::Scale, perUnit);
        o.unit = centimetres ? ScaleUnit::Centimetre : ScaleUnit::Inch;
        o.gridCellScale = gridCellScale;
        const PagePlan plan = planPages(town, sheet(), o, 96, gridCell);
        QCOMPARE(plan.count(), 1);
        QVERIFY2(near(plan.scale(), scale), qPrintable(QString::number(plan.scale())));
        const PrintPage page = plan.page(0);
        // Part pixels are dropped: 8 inches at 50.8 pixels an inch hold 406.4 pixels and 11 inches
        // hold 558.8, so 406 x 558 are shown.
        QCOMPARE(page.town, shown);
        // The target starts at the corner; unlike a fitted town, a town smaller than the page is
        // not centred.
        QVERIFY(nearRect(page.target, QRectF(0, 0, shown.width() * scale, shown.height() * scale)));
    }

    // Natural size is one screen pixel per town pixel from the corner, and takes the pixels
    // that reach into the printable area, as the printer has always been given.
    void naturalSize_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QRect>("shown");
        QTest::newRow("fits") << QSize(300, 200) << 100.0 << QRect(0, 0, 300, 200);
        // 800 units at 12.5 a pixel: 64 pixels; 1100 / 12.5 = 88.
        QTest::newRow("cut at both edges") << QSize(3000, 2000) << 1200.0 << QRect(0, 0, 64, 88);
        // 800 / (100 / 96) = 768 and 1100 / (100 / 96) = 1056: the last pixel reaches in.
        QTest::newRow("a part pixel counts") << QSize(3000, 2000) << 100.0 << QRect(0, 0, 768, 1056);
    }
    void naturalSize()
    {
        QFETCH(QSize, town);
        QFETCH(double, dpi);
        QFETCH(QRect, shown);
        PrintOptions o = options(PrintMode::Natural);
        // A wide town on this upright sheet would be turned in a fit, so the rows of 3000 x 2000
        // show that the option is ignored here.
        o.turnToPage = true; // Natural size is never turned
        const PagePlan plan = planPages(town, sheet({800, 1100}, dpi), o, 96, 0);
        QCOMPARE(plan.count(), 1);
        const PrintPage page = plan.page(0);
        QVERIFY(!page.turned);
        // One pixel either way is allowed because a part pixel counts: 800 / (100 / 96) is 768 on
        // paper, but a rounding error just above it would bring in a 769th.
        QVERIFY(std::abs(page.town.width() - shown.width()) <= 1 && std::abs(page.town.height() - shown.height()) <= 1);
        QCOMPARE(page.town.topLeft(), QPoint(0, 0));
        // The target is worked out from the pixels the page really took, so it must match exactly
        // whichever count came out.
        QVERIFY(nearRect(page.target, QRectF(0, 0, page.town.width() * dpi / 96, page.town.height() * dpi / 96)));
    }

    // 800 x 1100 units at 100 per inch: a 6 mm band (23.62 units) leaves 752 x 1052 pixels a
    // page at 100 pixels per inch; 10 mm of overlap is 39 pixels.
    void poster_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::addColumn<QSizeF>("printable");
        QTest::addColumn<double>("pixelsPerInch");
        QTest::addColumn<double>("overlapMm");
        QTest::addColumn<bool>("turn");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QRect>("last");  // the last page's town pixels
        QTest::addColumn<int>("shared");  // pixels neighbours share
        QTest::addColumn<bool>("marked"); // room for marks and labels
        const QSizeF upright(800, 1100), wide(1100, 800);
        // Neighbouring pages start 752 - 39 = 713 pixels apart across and 1052 - 39 = 1013 down.
        // Columns begin at 0, 713 and 1426, and the last keeps 2000 - 1426 = 574 pixels; rows
        // begin at 0 and 1013, and the last keeps 487.
        QTest::newRow("larger than a page") << QSize(2000, 1500) << upright << 100.0 << 10.0 << false << 2 << 3
                                            << QRect(1426, 1013, 574, 487) << 39 << true;
        QTest::newRow("no overlap") << QSize(2000, 1500) << upright << 100.0 << 0.0 << false << 2 << 3
                                    << QRect(1504, 1052, 496, 448) << 0 << true;
        // The sides of the content swap with the sheet, to 1052 x 752 pixels, so the steps swap
        // too: 1013 across and 713 down.
        QTest::newRow("landscape sheet") << QSize(2000, 1500) << wide << 100.0 << 10.0 << false << 3 << 2
                                         << QRect(1013, 1426, 987, 74) << 39 << true;
        // 78.7 units: 79 pixels.
        QTest::newRow("20 mm overlap") << QSize(2000, 1500) << upright << 100.0 << 20.0 << false << 2 << 3
                                       << QRect(1346, 973, 654, 527) << 79 << true;
        QTest::newRow("smaller than a page") << QSize(300, 200) << upright << 100.0 << 10.0 << false << 1 << 1
                                             << QRect(0, 0, 300, 200) << 0 << true;
        QTest::newRow("exactly a page") << QSize(752, 1052) << upright << 100.0 << 10.0 << false << 1 << 1
                                        << QRect(0, 0, 752, 1052) << 0 << true;
        // The extra pixel needs a second column, which starts at 713 and holds 40 pixels: the 39
        // shared ones and the new one.
        QTest::newRow("a pixel more than a page") << QSize(753, 1052) << upright << 100.0 << 10.0 << false << 1 << 2
                                                  << QRect(713, 0, 40, 1052) << 39 << true;
        // 32 steps of 1013 reach 32416, leaving 351 pixels for row 33; with 32 rows the last would
        // end at 31403 + 1052 = 32455, short of the town's end.
        QTest::newRow("1 x 32767 town") << QSize(1, 32767) << upright << 100.0 << 10.0 << false << 33 << 1
                                        << QRect(0, 32416, 1, 351) << 39 << true;
        // Turned, the town is 300 x 1500: one column, two rows, the second showing town columns
        // 1013 to 1499 from top to bottom of the turned page.
        QTest::newRow("wide town turned to the upright page") << QSize(1500, 300) << upright << 100.0 << 10.0 << true
                                                              << 2 << 1 << QRect(1013, 0, 487, 300) << 39 << true;
        // A pixel an inch: 7 x 10 pixels a page; 20 mm is one pixel.
        QTest::newRow("coarse scale") << QSize(20, 20) << upright << 1.0 << 20.0 << false << 3 << 4
                                      << QRect(18, 18, 2, 2) << 1 << true;
        // 200 units leave a 152-unit content: one pixel a page, so nothing can be shared.
        QTest::newRow("overlap larger than a page") << QSize(3, 2) << QSizeF(200, 200) << 1.0 << 20.0 << false
                                                    << 2 << 3 << QRect(2, 1, 1, 1) << 0 << true;
        // 100 units are too small for a 23.6-unit band: the page is all town, unmarked.
        QTest::newRow("no room for marks") << QSize(250, 250) << QSizeF(100, 100) << 100.0 << 0.0 << false << 3 << 3
                                           << QRect(200, 200, 50, 50) << 0 << false;
    }
    void poster()
    {
        QFETCH(QSize, town);
        QFETCH(QSizeF, printable);
        QFETCH(double, pixelsPerInch);
        QFETCH(double, overlapMm);
        QFETCH(bool, turn);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QRect, last);
        QFETCH(int, shared);
        QFETCH(bool, marked);
        const Sheet paper = sheet(printable);
        const PagePlan plan = planPages(town, paper, options(PrintMode::Poster, pixelsPerInch, overlapMm, turn), 96, 0);
        QCOMPARE(plan.rows(), rows);
        QCOMPARE(plan.columns(), columns);
        QCOMPARE(plan.count(), rows * columns);
        // The last page is cut to what remains of the town. In the coarse case the steps are 7 - 1
        // = 6 across and 10 - 1 = 9 down, so it starts at 18,18 and holds 2 x 2 pixels.
        QCOMPARE(plan.page(plan.count() - 1).town, last);

        const QRectF area(QPointF(0, 0), printable);
        // Printer units per town pixel; the 100 is the default resolution of sheet(), so the two
        // must change together.
        const double scale = 100 / pixelsPerInch;
        // Gathers the town pixels of all pages. A region ignores how often a pixel is added, so
        // overlaps don't matter, and the comparison after the loop fails if a gap remains.
        QRegion covered;
        for (int i = 0; i < plan.count(); ++i) {
            const PrintPage page = plan.page(i);
            // Pages run along a row before the next row starts: with 3 columns, index 5 is row 1,
            // column 2, both counted from 0.
            QCOMPARE(page.row, i / columns);
            QCOMPARE(page.column, i % columns);
            QVERIFY(QRect(QPoint(0, 0), town).contains(page.town));
            covered += page.town;
            // Whole pixels, unscaled by anything but the chosen scale, inside the printable area.
            const QSize laidOut = page.turned ? page.town.size().transposed() : page.town.size();
            QVERIFY(near(page.target.width(), laidOut.width() * scale));
            QVERIFY(near(page.target.height(), laidOut.height() * scale));
            QVERIFY2(within(page.target, area), qPrintable(text(page.target)));

            if (page.column > 0) {
                // The left neighbour is the page before, and the one above lies a full row of
                // pages back.
                const QRect both = page.town.intersected(plan.page(i - 1).town);
                // On a turned page the paper's columns run along the town's height, so the overlap
                // between columns is measured there, and the overlap between rows along the town's
                // width.
                QCOMPARE(turn ? both.height() : both.width(), shared);
            }
            if (page.row > 0) {
                const QRect both = page.town.intersected(plan.page(i - columns).town);
                QCOMPARE(turn ? both.width() : both.height(), shared);
            }

            // Marks and label stay off the town and on the printable area.
            QCOMPARE(!page.cutMarks.empty(), marked);
            QCOMPARE(!page.label.isEmpty(), marked);
            for (const QLineF& mark : page.cutMarks) {
                // A mark may run leftwards or upwards, which gives a rectangle of negative size;
                // normalized() swaps its edges so that the comparison in within() holds.
                QVERIFY(within(QRectF(mark.p1(), mark.p2()).normalized(), area));
                QVERIFY(!strictlyInside(mark.p1(), page.target) && !strictlyInside(mark.p2(), page.target));
                // Both ends can lie outside the town while the line between them crosses it, so
                // the middle is tested as well.
                QVERIFY(!strictlyInside(mark.center(), page.target));
            }
            if (marked) {
                QVERIFY(within(page.label, area));
                QVERIFY(!page.label.intersects(page.target));
                // A mark across the band at each edge, and at the overlap with a left neighbour.
                const auto markedAt = [&page](double x) {
                    // Both ends must lie at x, so only a vertical mark counts.
                    return std::any_of(page.cutMarks.begin(), page.cutMarks.end(), [x](const QLineF& m) {
                        return near(m.x1(), x) && near(m.x2(), x);
                    });
                };
                QVERIFY(markedAt(page.target.left()));
                QVERIFY(markedAt(page.target.right()));
                // The first column has no left neighbour, and with nothing shared this place would
                // be the left edge, already tested. With 39 shared pixels at a scale of 1, the
                // mark stands 39 units in from that edge.
                if (page.column > 0 && shared > 0)
                    QVERIFY(markedAt(page.target.left() + shared * scale));
            }
        }
        // Together the pages show the whole town.
        QCOMPARE(covered, QRegion(QRect(QPoint(0, 0), town)));
    }

    void labelsCountFromOne()
    {
        const PagePlan plan = planPages({2000, 1500}, sheet(), options(PrintMode::Poster), 96, 0);
        QCOMPARE(pageLabel(plan.page(0)), QStringLiteral("row 1, column 1"));
        // Index 5 in the plan of 2 rows and 3 columns is row 1, column 2 counted from 0; the label
        // adds 1 to each.
        QCOMPARE(pageLabel(plan.page(5)), QStringLiteral("row 2, column 3"));
    }

    // A sheet from a page layout: the origin at the printable area's corner, margins in front.
    void sheetFromPageLayout()
    {
        // The four margins differ, so mixing up two sides changes at least one of the numbers
        // checked below.
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 20, 12, 25),
                                 QPageLayout::Millimeter);
        const Sheet s = sheetOf(layout, 300);
        QCOMPARE(s.dpi, 300.0);
        // Qt rounds the margins to points and the rectangles to dots: allow under half a millimetre.
        const auto about = [](double value, double expected) { return std::abs(value - expected) <= 5; };
        // 15 mm and 20 mm at 300 dpi: 177.2 and 236.2 dots; A4 landscape 3508 x 2480.
        QVERIFY(about(s.paper.left(), -177) && about(s.paper.top(), -236));
        QVERIFY(about(s.paper.width(), 3508) && about(s.paper.height(), 2480));
        // (297 - 27) mm x (210 - 45) mm.
        QVERIFY(about(s.printable.width(), 3189) && about(s.printable.height(), 1949));
    }

    void emptyTownHasNoPages()
    {
        // Without town pixels or without printable area the plan has no pages, whatever the mode
        // asks for in these two cases, so a loop up to count() does nothing.
        QCOMPARE(planPages({0, 0}, sheet(), options(PrintMode::Poster), 96, 0).count(), 0);
        QCOMPARE(planPages({10, 10}, sheet({0, 0}), options(PrintMode::Fit), 96, 0).count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPageLayout)
#include "test_page_layout.moc"
