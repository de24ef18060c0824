#include "core/print/page_painting.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtTest>

using namespace burgolan;

namespace {

// Each pixel names its place: red and green the low bytes of x and y, blue their high bits.
QImage patternTown(QSize size)
{
    QImage town(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(town.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb(x & 255, y & 255, ((x >> 8) << 4 | (y >> 8)) & 255);
    }
    return town;
}

// 8 x 11 inches printable at 100 dots per inch.
Sheet sheet(QSizeF printable = {800, 1100})
{
    return {QRectF(QPointF(-50, -50), printable + QSizeF(100, 100)), printable, 100};
}

QImage paintSheet(const QImage& town, const PrintPage& page, QSize printable)
{
    QImage paper(printable, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    paintPrintPage(painter, town, page, 100);
    return paper;
}

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 160;
}

// A device that records the pictures drawn on it instead of drawing them.
class RecordingEngine : public QPaintEngine {
public:
    struct Drawn {
        QImage picture;
        QRectF target; // device units
    };
    RecordingEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF& r, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override
    {
        drawn.push_back({image, painter()->combinedTransform().mapRect(r)});
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    Type type() const override { return User; }
    std::vector<Drawn> drawn;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size, int dpi) : size_(size), dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return dpi_;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmWidthMM: return int(size_.width() * 25.4 / dpi_);
        case PdmHeightMM: return int(size_.height() * 25.4 / dpi_);
        default: return 0;
        }
    }

private:
    QSize size_;
    int dpi_;
};

PrintOptions options(PrintMode mode, double pixelsPerInch, bool turn = false)
{
    PrintOptions o;
    o.mode = mode;
    o.pixelsPerUnit = pixelsPerInch;
    o.turnToPage = turn;
    return o;
}

} // namespace

class TestPagePainting : public QObject {
    Q_OBJECT
private slots:
    // Every pixel of the page's town lands in its target, a whole number of dots each, in its place
    // (a quarter turn clockwise when turned); nothing else is drawn over the town.
    void sheetShowsItsTownPixels_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("pixelsPerInch");
        QTest::addColumn<bool>("turn");
        QTest::addColumn<int>("pageIndex");
        QTest::newRow("poster, a middle page") << int(PrintMode::Poster) << 100.0 << false << 4;
        QTest::newRow("poster, the last page") << int(PrintMode::Poster) << 100.0 << false << 5;
        QTest::newRow("poster at two dots a pixel") << int(PrintMode::Poster) << 50.0 << false << 1;
        QTest::newRow("poster turned") << int(PrintMode::Poster) << 100.0 << true << 2;
        QTest::newRow("one page at a scale") << int(PrintMode::Scale) << 25.0 << false << 0;
        QTest::newRow("fit, turned") << int(PrintMode::Fit) << 0.0 << true << 0;
    }
    void sheetShowsItsTownPixels()
    {
        QFETCH(int, mode);
        QFETCH(double, pixelsPerInch);
        QFETCH(bool, turn);
        QFETCH(int, pageIndex);
        const QImage town = patternTown({2000, 1500});
        const PagePlan plan = planPages(town.size(), sheet(), options(PrintMode(mode), pixelsPerInch, turn), 96, 0);
        QVERIFY(pageIndex < plan.count());
        const PrintPage page = plan.page(pageIndex);
        const QImage paper = paintSheet(town, page, {800, 1100});

        // The sheet's dots inside the target, read back into town pixels at their centres.
        const double scale = plan.scale();
        const QRect t = page.target.toAlignedRect().intersected(paper.rect());
        int checked = 0;
        for (int dy = 0; dy < t.height(); dy += 7) {
            for (int dx = 0; dx < t.width(); dx += 5) {
                const QPointF at = QPointF(t.x() + dx + 0.5, t.y() + dy + 0.5) - page.target.topLeft();
                if (at.x() < 0 || at.y() < 0)
                    continue;
                const int u = int(at.x() / scale), v = int(at.y() / scale);
                const QPoint inTown = page.turned ? QPoint(page.town.left() + v, page.town.bottom() - u)
                                                  : QPoint(page.town.left() + u, page.town.top() + v);
                if (!page.town.contains(inTown))
                    continue;
                const QRgb expected = town.pixel(inTown);
                const QRgb shown = paper.pixel(t.x() + dx, t.y() + dy);
                // Reduced, a dot shows one of the pixels round its centre.
                bool found = shown == expected;
                for (int ny = -1; ny <= 1 && !found && scale < 1; ++ny)
                    for (int nx = -1; nx <= 1 && !found; ++nx)
                        found = town.rect().contains(inTown + QPoint(nx, ny))
                            && shown == town.pixel(inTown + QPoint(nx, ny));
                QVERIFY2(found, qPrintable(QStringLiteral("dot %1,%2 is %3, town %4,%5 is %6")
                                               .arg(t.x() + dx).arg(t.y() + dy).arg(shown, 0, 16)
                                               .arg(inTown.x()).arg(inTown.y()).arg(expected, 0, 16)));
                ++checked;
            }
        }
        QVERIFY(checked > 100);

        // Ink outside the target only in the poster's band, never between the band and the town.
        const QRectF band = QRectF(QPointF(0, 0), QSizeF(800, 1100)).adjusted(23.7, 23.7, -23.7, -23.7);
        for (int y = 0; y < paper.height(); y += 2)
            for (int x = 0; x < paper.width(); x += 2)
                if (!page.target.adjusted(-1, -1, 1, 1).contains(QPointF(x, y)) && isInk(paper.pixel(x, y)))
                    QVERIFY2(PrintMode(mode) == PrintMode::Poster && !band.contains(QPointF(x, y)),
                             qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    }

    // Cut marks and the label are drawn where the layout put them, outside the town.
    void posterMarksAndLabel()
    {
        const QImage town = patternTown({2000, 1500});
        const PagePlan plan = planPages(town.size(), sheet(), options(PrintMode::Poster, 100), 96, 0);
        const PrintPage page = plan.page(4);
        const QImage paper = paintSheet(town, page, {800, 1100});
        QVERIFY(!page.cutMarks.empty());
        // A mark 0.2 mm wide is a line of single dots at 100 dots an inch, on one side of its centre.
        for (const QLineF& mark : page.cutMarks) {
            const QPoint centre(int(mark.center().x()), int(mark.center().y()));
            bool inked = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    inked = inked || isInk(paper.pixel(centre + QPoint(dx, dy)));
            QVERIFY2(inked, qPrintable(QStringLiteral("no mark at %1,%2").arg(mark.center().x()).arg(mark.center().y())));
        }
        int labelInk = 0;
        const QRect label = page.label.toAlignedRect().intersected(paper.rect());
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x)
                labelInk += isInk(paper.pixel(x, y));
        QVERIFY(labelInk > 20);
    }

    // At a whole scale the printer gets the page's pixels as they are, over the town's own bits;
    // a fitted town finer than 300 pixels an inch gets a reduction of the page's rectangle.
    void printerGetsThePageRectangleOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("pixelsPerInch");
        QTest::addColumn<QSize>("town");
        QTest::addColumn<QSize>("drawn");
        QTest::addColumn<bool>("overTheTown");
        // 2 x 2 inches, less the band: 6 dots a pixel at 1200 dpi, poster pages of 305 pixels.
        QTest::newRow("poster page at 200 per inch") << int(PrintMode::Poster) << 200.0 << QSize(3000, 3000)
                                                     << QSize(305, 305) << true;
        QTest::newRow("fit, 1500 per inch, reduced to 300") << int(PrintMode::Fit) << 0.0 << QSize(3000, 3000)
                                                            << QSize(600, 600) << false;
        QTest::newRow("fit at 250 per inch, unchanged") << int(PrintMode::Fit) << 0.0 << QSize(500, 500)
                                                        << QSize(500, 500) << true;
    }
    void printerGetsThePageRectangleOnly()
    {
        QFETCH(int, mode);
        QFETCH(double, pixelsPerInch);
        QFETCH(QSize, town);
        QFETCH(QSize, drawn);
        QFETCH(bool, overTheTown);
        const QImage picture = patternTown(town);
        const Sheet paper{QRectF(0, 0, 2400, 2400), QSizeF(2400, 2400), 1200};
        const PagePlan plan = planPages(town, paper, options(PrintMode(mode), pixelsPerInch), 96, 0);
        const PrintPage page = plan.page(plan.count() > 1 ? 1 : 0);
        RecordingDevice device({2400, 2400}, 1200);
        {
            QPainter painter(&device);
            paintPrintPage(painter, picture, page, 1200);
        }
        const auto& recorded = device.engine.drawn;
        QCOMPARE(recorded.size(), size_t(1));
        const QImage& sent = recorded[0].picture;
        if (mode == int(PrintMode::Poster))
            QCOMPARE(sent.size(), page.town.size());
        else
            QCOMPARE(sent.size(), drawn);
        QCOMPARE(sent.constBits() == picture.constScanLine(page.town.top()) + page.town.left() * 4, overTheTown);
        const QRectF target = recorded[0].target;
        QVERIFY(std::abs(target.x() - page.target.x()) < 1e-6 && std::abs(target.width() - page.target.width()) < 1e-6);
    }
};

QTEST_MAIN(TestPagePainting)
#include "test_page_painting.moc"
