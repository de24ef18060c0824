// The point handles on the canvas's overlay are squares of the same screen size at every zoom,
// centred on their points, the picked one filled apart; what a change of them reports for
// repaint covers every pixel they paint, and a handle that stays costs no repaint.
#include "canvas/canvas_overlay.h"

#include <QPainter>
#include <QtTest>

#include <cmath>

using namespace burgolan;

namespace {

const QRgb kBackground = qRgb(128, 128, 128);

QRect onScreen(const QRect& town, double scale)
{
    return QRect(QPoint(int(std::floor(town.left() * scale)), int(std::floor(town.top() * scale))),
                 QPoint(int(std::ceil((town.right() + 1) * scale)) - 1, int(std::ceil((town.bottom() + 1) * scale)) - 1));
}

} // namespace

class TestPointHandles : public QObject {
    Q_OBJECT

private slots:
    void handlesKeepTheirScreenSize_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("1:1") << 1.0;
        QTest::newRow("zoomed in") << 4.0;
        QTest::newRow("zoomed out") << 0.25;
    }

    void handlesKeepTheirScreenSize()
    {
        QFETCH(double, scale);
        const std::vector<QPointF> points{{20.3, 30.6}, {80, 40}};
        CanvasOverlay overlay;
        overlay.setScale(scale);
        std::vector<QRect> reported;
        overlay.onChanged = [&](const QRect& rect) { reported.push_back(rect); };
        overlay.showHandles(points, 0);

        QImage screen(QSize(100, 100) * scale, QImage::Format_RGB32);
        screen.fill(kBackground);
        {
            QPainter painter(&screen);
            painter.scale(scale, scale);
            overlay.paint(painter, QRect(0, 0, 100, 100));
        }
        QRegion repainted;
        for (const QRect& rect : reported)
            repainted += onScreen(rect, scale);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const QPoint centre(int(std::lround(points[k].x() * scale)), int(std::lround(points[k].y() * scale)));
            QRect painted;
            for (int y = centre.y() - 7; y <= centre.y() + 7; ++y)
                for (int x = centre.x() - 7; x <= centre.x() + 7; ++x)
                    if (screen.rect().contains(x, y) && screen.pixel(x, y) != kBackground) {
                        painted |= QRect(x, y, 1, 1);
                        QVERIFY(repainted.contains(QPoint(x, y)));
                    }
            QCOMPARE(painted, QRect(centre - QPoint(3, 3), QSize(7, 7)));
            QCOMPARE(screen.pixel(centre), k == 0 ? qRgb(230, 40, 40) : qRgb(255, 255, 255));
            QCOMPARE(screen.pixel(centre + QPoint(3, 0)), qRgb(0, 0, 0));
        }

        // Another pick repaints the two handles whose look changed; showing the same again, nothing.
        reported.clear();
        overlay.showHandles(points, 1);
        QCOMPARE(reported.size(), std::size_t(2));
        reported.clear();
        overlay.showHandles(points, 1);
        QVERIFY(reported.empty());
        // A wipe of the tools' drawings keeps them.
        overlay.clear();
        QCOMPARE(overlay.handles(), points);
    }
};

QTEST_MAIN(TestPointHandles)
#include "test_point_handles.moc"
