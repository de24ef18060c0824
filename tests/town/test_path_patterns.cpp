// The bundled area patterns: each loads as a tile that repeats without a seam. An area is filled
// with its tile laid edge to edge from the town's corner, so a tile whose right column does not
// run on into its left one (or its bottom row into its top) draws a grid of lines over the area.
#include "town/items/path_patterns.h"

#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using namespace burgolan;

namespace {

int difference(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The mean difference between column `x` and the next one to the right, the tile repeating, or
// with `rows` between row `x` and the one below it.
double stepAcross(const QImage& tile, int x, bool rows)
{
    const int along = rows ? tile.width() : tile.height();
    const int across = rows ? tile.height() : tile.width();
    double sum = 0;
    for (int k = 0; k < along; ++k) {
        const int next = (x + 1) % across;
        sum += rows ? difference(tile.pixel(k, x), tile.pixel(k, next))
                    : difference(tile.pixel(x, k), tile.pixel(next, k));
    }
    return sum / along;
}

} // namespace

class TestPathPatterns : public QObject {
    Q_OBJECT
private slots:
    void tileRepeatsWithoutSeam_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rows");
        for (const QString& name : pathPatternNames()) {
            QTest::newRow(qPrintable(name + " across")) << name << false;
            QTest::newRow(qPrintable(name + " down")) << name << true;
        }
    }

    void tileRepeatsWithoutSeam()
    {
        QFETCH(QString, name);
        QFETCH(bool, rows);
        const QImage& tile = pathPattern(name);
        QVERIFY(!tile.isNull());
        QCOMPARE(tile.format(), QImage::Format_RGB32);
        QVERIFY(tile.width() >= 64 && tile.height() >= 64);

        // A picture, not one colour: the plain stand-ins it replaces were.
        QSet<QRgb> colours;
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x)
                colours.insert(tile.pixel(x, y));
        QVERIFY2(colours.size() > 200, qPrintable(QString::number(colours.size())));

        // Across the edge where one tile meets the next, the picture changes no more than it does
        // between neighbouring lines inside it.
        const int lines = rows ? tile.height() : tile.width();
        QList<double> inside;
        for (int x = 0; x + 1 < lines; ++x)
            inside.append(stepAcross(tile, x, rows));
        std::sort(inside.begin(), inside.end());
        const double seam = stepAcross(tile, lines - 1, rows);
        const double usual = inside[inside.size() / 2];
        const double most = inside[inside.size() * 9 / 10];
        QVERIFY2(seam <= most, qPrintable(QStringLiteral("seam %1, inside: median %2, 90th percentile %3")
                                              .arg(seam).arg(usual).arg(most)));
    }
};

QTEST_APPLESS_MAIN(TestPathPatterns)
#include "test_path_patterns.moc"
