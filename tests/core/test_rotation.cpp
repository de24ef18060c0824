#include "core/rotation/bmp_rotate.h"

#include <QtTest>

#include <algorithm>
#include <cfenv>
#include <cmath>

using namespace burgolan;

namespace {

const QRgb kMagenta = qRgb(255, 0, 255);

// A bitmap in which every pixel has its own colour (none of them magenta).
QImage distinctPixels(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256) + 1));
    return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

// The rotation written out the plain way, one offset at a time with QImage::pixel/setPixel and
// std::nearbyint in double precision, sharing no code with the rotation under test.
QImage plainRotation(const QImage& source, QImage destination, float theta)
{
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const int ax = src.width() / 2, ay = src.height() / 2;
    const int cx = destination.width() / 2, cy = destination.height() / 2;
    const int m = std::max(cx, cy) - 1;
    for (int i = 0; i <= m; ++i) {
        for (int j = 0; j <= m; ++j) {
            const float phi = i == 0 ? float(3.14159265359 / 2) : float(std::atan(double(j) / double(i)));
            const double r = std::nearbyint(std::sqrt(double(i * i + j * j)));
            const double angle = double(phi) + double(theta);
            const int g = int(std::nearbyint(r * std::cos(angle)));
            const int h = int(std::nearbyint(r * std::sin(angle)));
            const QPoint from[4] = {{ax + g, ay + h}, {ax - g, ay - h}, {ax + h, ay - g}, {ax - h, ay + g}};
            const QPoint to[4] = {{cx + i, cy + j}, {cx - i, cy - j}, {cx + j, cy - i}, {cx - j, cy + i}};
            QRgb read[4] = {};
            for (int k = 0; k < 4; ++k)
                if (src.valid(from[k]))
                    read[k] = src.pixel(from[k]);
            for (int k = 0; k < 4; ++k)
                if (src.valid(from[k]) && destination.valid(to[k]))
                    destination.setPixel(to[k], read[k]);
        }
    }
    return destination;
}

QImage magentaSurface(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kMagenta);
    return image;
}

// First differing pixel, for a readable failure.
QString firstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4").arg(x).arg(y)
                    .arg(actual.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16);
    return {};
}

} // namespace

class TestRotation : public QObject {
    Q_OBJECT
private slots:
    void resultSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("degrees");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("0 keeps the size") << 30 << 40 << 0 << QSize(30, 40);
        QTest::newRow("90 swaps the sides") << 30 << 40 << 90 << QSize(40, 30);
        QTest::newRow("45 gives the diagonal square") << 30 << 40 << 45 << QSize(51, 51);
        QTest::newRow("135") << 30 << 40 << 135 << QSize(51, 51);
        QTest::newRow("180 is square too") << 30 << 40 << 180 << QSize(51, 51);
        QTest::newRow("drag angle, diagonal rounded down") << 37 << 55 << 17 << QSize(67, 67);
        QTest::newRow("one pixel") << 1 << 1 << 45 << QSize(2, 2);
    }
    void resultSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, degrees);
        QFETCH(QSize, expected);
        QCOMPARE(rotatedSize(width, height, degrees), expected);
        const QImage rotated =
            rotateBuilding(distinctPixels(width, height), QSize(width, height), degrees, TurnDirection::Counterclockwise);
        QCOMPARE(rotated.size(), expected);
        QCOMPARE(rotated.format(), QImage::Format_RGB32);
    }

    void theta_data()
    {
        QTest::addColumn<int>("degrees");
        QTest::addColumn<TurnDirection>("direction");
        QTest::addColumn<float>("expected");
        QTest::newRow("180 counterclockwise") << 180 << TurnDirection::Counterclockwise << 3.14f;
        QTest::newRow("180 clockwise") << 180 << TurnDirection::Clockwise << 3.14f;
        QTest::newRow("0 counterclockwise") << 0 << TurnDirection::Counterclockwise << 0.0f;
        QTest::newRow("0 clockwise is a full 6.28 turn") << 0 << TurnDirection::Clockwise << 6.28f;
        QTest::newRow("no direction yet counts as clockwise") << 0 << TurnDirection::None << 6.28f;
        QTest::newRow("45 counterclockwise") << 45 << TurnDirection::Counterclockwise << 0.785f;
        // The product is made in double and stored as a single; in single precision it would
        // come out one unit higher (0x1.85a39ep+2).
        QTest::newRow("349 counterclockwise") << 349 << TurnDirection::Counterclockwise << 0x1.85a39cp+2f;
        QTest::newRow("11 clockwise, the same turn") << 11 << TurnDirection::Clockwise << 0x1.85a39cp+2f;
    }
    void theta()
    {
        QFETCH(int, degrees);
        QFETCH(TurnDirection, direction);
        QFETCH(float, expected);
        // Exact comparison: the angle must be this very single, not merely close to it.
        QVERIFY2(rotationTheta(degrees, direction) == expected,
                 qPrintable(QString::number(rotationTheta(degrees, direction), 'g', 9)));
    }

    // With no turn every covered pixel gets its own source pixel, but the offsets only reach
    // 1..width-1 for an even width and 1..width-2 for an odd one.
    void zeroDegreesLeavesEdgeColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("uncovered");
        QTest::newRow("10 wide") << 10 << QList<int>{0};
        QTest::newRow("11 wide") << 11 << QList<int>{0, 10};
    }
    void zeroDegreesLeavesEdgeColumns()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, uncovered);
        const QImage building = distinctPixels(width, 6);
        const QImage rotated = rotateBuilding(building, building.size(), 0, TurnDirection::Counterclockwise);
        QCOMPARE(rotated.size(), building.size());
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < width; ++x) {
                const QRgb expected = uncovered.contains(x) ? kMagenta : building.pixel(x, y);
                QVERIFY2(rotated.pixel(x, y) == expected, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
    }

    // A 7 x 5 bitmap turned 45 degrees counterclockwise into 9 x 9 (theta = 0.785 as a single,
    // centres (3, 2) and (4, 4), offsets 0..3). The listed pixels were worked out by hand from the
    // formulas, e.g. offset (2, 1): phi = atan(0.5) = 0.4636476, r = round(2.236) = 2,
    // g = round(2 cos 1.2486476) = round(0.633) = 1, h = round(2 sin 1.2486476) = round(1.897) = 2,
    // so destination (6, 5) takes source (4, 4). Offset (3, 3): r = 4, g = 0, h = 4: all four
    // source points fall outside, so the destination corners stay magenta.
    void goldenFortyFiveDegrees()
    {
        QImage building = distinctPixels(7, 5);
        building.setPixel(0, 3, kMagenta); // a transparent pixel stays transparent
        const QImage rotated = rotateBuilding(building, building.size(), 45, TurnDirection::Counterclockwise);
        QCOMPARE(rotated.size(), QSize(9, 9));

        const struct { QPoint to, from; } taken[] = {
            {{4, 4}, {3, 2}}, {{5, 4}, {4, 3}}, {{6, 4}, {4, 3}}, {{4, 6}, {2, 3}},
            {{5, 6}, {2, 4}}, {{6, 5}, {4, 4}}, {{5, 1}, {6, 1}}, {{3, 7}, {0, 3}},
        };
        for (const auto& t : taken)
            QVERIFY2(rotated.pixel(t.to) == building.pixel(t.from),
                     qPrintable(QStringLiteral("(%1, %2)").arg(t.to.x()).arg(t.to.y())));
        QCOMPARE(rotated.pixel(3, 7), kMagenta);
        for (const QPoint p : {QPoint(7, 7), QPoint(1, 1), QPoint(7, 1), QPoint(1, 7), QPoint(7, 5), QPoint(1, 3)})
            QCOMPARE(rotated.pixel(p), kMagenta);
        for (int k = 0; k < 9; ++k) {
            QCOMPARE(rotated.pixel(0, k), kMagenta);
            QCOMPARE(rotated.pixel(8, k), kMagenta);
            QCOMPARE(rotated.pixel(k, 0), kMagenta);
            QCOMPARE(rotated.pixel(k, 8), kMagenta);
        }
        // And every pixel against the plain evaluation.
        const QImage expected = plainRotation(building, magentaSurface({9, 9}), rotationTheta(45, TurnDirection::Counterclockwise));
        QCOMPARE(firstDifference(rotated, expected), QString());
    }

    // The rotation against the plain evaluation for whole buildings at every whole angle in both
    // directions: different sizes and parities, square and non-square results. The result is
    // sized from the palette entry; the source is larger than the entry after a failed reload,
    // when the picture box has kept the size of an earlier turn.
    void matchesPlainEvaluation_data()
    {
        QTest::addColumn<QSize>("building");
        QTest::addColumn<QSize>("entry");
        QTest::newRow("37 x 55") << QSize(37, 55) << QSize(37, 55);
        QTest::newRow("30 x 40") << QSize(30, 40) << QSize(30, 40);
        QTest::newRow("120 x 120") << QSize(120, 120) << QSize(120, 120);
        QTest::newRow("1 x 1") << QSize(1, 1) << QSize(1, 1);
        QTest::newRow("2 x 9") << QSize(2, 9) << QSize(2, 9);
        QTest::newRow("64 x 3") << QSize(64, 3) << QSize(64, 3);
        QTest::newRow("51 x 51 picture box of a 30 x 40 entry") << QSize(51, 51) << QSize(30, 40);
    }
    void matchesPlainEvaluation()
    {
        QFETCH(QSize, building);
        QFETCH(QSize, entry);
        const QImage bitmap = distinctPixels(building.width(), building.height());
        for (const TurnDirection direction : {TurnDirection::Counterclockwise, TurnDirection::Clockwise}) {
            for (int degrees = 0; degrees <= 360; ++degrees) {
                const QImage expected = plainRotation(
                    bitmap, magentaSurface(rotatedSize(entry.width(), entry.height(), degrees)),
                    rotationTheta(degrees, direction));
                const QString difference =
                    firstDifference(rotateBuilding(bitmap, entry, degrees, direction), expected);
                QVERIFY2(difference.isEmpty(),
                         qPrintable(QStringLiteral("%1 %2: %3").arg(degrees).arg(direction == TurnDirection::Clockwise ? "CW" : "CCW", difference)));
            }
        }
    }

    // bmp_rotate itself on surfaces and angles the menu never produces: destinations smaller or
    // narrower than the source, negative and very large angles, a building too large for the
    // cached offsets, and a source that is not 32-bit.
    void anySurfaceAndAngle_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("destination");
        QTest::addColumn<float>("theta");
        QTest::addColumn<int>("format");
        QTest::newRow("narrow destination") << QSize(30, 40) << QSize(5, 40) << 0.5f << int(QImage::Format_RGB32);
        QTest::newRow("small destination") << QSize(30, 40) << QSize(8, 3) << 2.0f << int(QImage::Format_RGB32);
        QTest::newRow("wide destination") << QSize(9, 9) << QSize(60, 7) << 1.0f << int(QImage::Format_RGB32);
        QTest::newRow("negative angle") << QSize(21, 13) << QSize(25, 25) << -1.2f << int(QImage::Format_RGB32);
        QTest::newRow("very large angle") << QSize(21, 13) << QSize(25, 25) << 1000.25f << int(QImage::Format_RGB32);
        QTest::newRow("tiny angle") << QSize(50, 50) << QSize(71, 71) << 1e-7f << int(QImage::Format_RGB32);
        QTest::newRow("24-bit source") << QSize(31, 17) << QSize(36, 36) << 0.785f << int(QImage::Format_RGB888);
        QTest::newRow("palette source") << QSize(16, 16) << QSize(23, 23) << 2.355f << int(QImage::Format_Indexed8);
        QTest::newRow("larger than the offset cache") << QSize(900, 600) << QSize(1082, 1082) << 0.785f
                                                     << int(QImage::Format_RGB32);
    }
    void anySurfaceAndAngle()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, destination);
        QFETCH(float, theta);
        QFETCH(int, format);
        const QImage bitmap = distinctPixels(source.width(), source.height(), QImage::Format(format));
        QImage rotated = magentaSurface(destination);
        bmp_rotate(bitmap, rotated, theta);
        QCOMPARE(firstDifference(rotated, plainRotation(bitmap, magentaSurface(destination), theta)), QString());
    }

    void nothingToDoLeavesDestination()
    {
        QImage rotated = magentaSurface({1, 1}); // no offsets at all
        bmp_rotate(distinctPixels(5, 5), rotated, 0.5f);
        QCOMPARE(rotated.pixel(0, 0), kMagenta);
        QImage untouched = magentaSurface({9, 9});
        bmp_rotate(distinctPixels(5, 5), untouched, std::nanf(""));
        QCOMPARE(untouched, magentaSurface({9, 9}));
        bmp_rotate(QImage(), untouched, 0.5f);
        QCOMPARE(untouched, magentaSurface({9, 9}));
    }

    // The arithmetic rounds to nearest whatever mode the caller has set, and gives that mode back.
    void callerRoundingModeDoesNotMatter()
    {
        const QImage building = distinctPixels(37, 55);
        const QImage expected = rotateBuilding(building, building.size(), 33, TurnDirection::Clockwise);
        for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
            std::fesetround(mode);
            const QImage rotated = rotateBuilding(building, building.size(), 33, TurnDirection::Clockwise);
            const int after = std::fegetround();
            std::fesetround(FE_TONEAREST);
            QCOMPARE(after, mode);
            QCOMPARE(firstDifference(rotated, expected), QString());
        }
    }

    // Magenta pixels of a building come out magenta, and only colours of the building and the
    // background appear: no pixel is blended or invented.
    void transparentPixelsStayTransparent()
    {
        QImage building(20, 20, QImage::Format_RGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                building.setPixel(x, y, (x / 2 + y / 2) % 2 == 0 ? kMagenta : (x < 10 ? qRgb(10, 20, 30) : qRgb(200, 100, 0)));
        const QImage rotated = rotateBuilding(building, building.size(), 30, TurnDirection::Clockwise);
        int magenta = 0, coloured = 0;
        for (int y = 0; y < rotated.height(); ++y)
            for (int x = 0; x < rotated.width(); ++x) {
                const QRgb p = rotated.pixel(x, y);
                QVERIFY(p == kMagenta || p == qRgb(10, 20, 30) || p == qRgb(200, 100, 0));
                (p == kMagenta ? magenta : coloured)++;
            }
        QVERIFY(coloured > 100);
        // The centre of the result is the centre of the building, a magenta block.
        QCOMPARE(building.pixel(10, 10), kMagenta);
        QCOMPARE(rotated.pixel(rotated.width() / 2, rotated.height() / 2), kMagenta);
    }

    // Each rotation starts from the bitmap it is given and leaves it alone, so turning twice by
    // 45 degrees from the bitmap gives the 45-degree result both times, not a 90-degree one.
    void rotationsDoNotAccumulate()
    {
        const QImage building = distinctPixels(30, 40);
        const QImage copy = building.copy();
        const QImage first = rotateBuilding(building, building.size(), 45, TurnDirection::Counterclockwise);
        const QImage second = rotateBuilding(building, building.size(), 45, TurnDirection::Counterclockwise);
        QCOMPARE(building, copy);
        QCOMPARE(second, first);
        QVERIFY(rotateBuilding(first, first.size(), 45, TurnDirection::Counterclockwise) != second);
    }

    // Rotating a picture into itself reads the untouched picture: the result is the same as into
    // a separate surface.
    void sourceSharedWithDestination()
    {
        QImage picture = distinctPixels(25, 25);
        const QImage expected = plainRotation(picture, picture, 0.785f);
        bmp_rotate(picture, picture, 0.785f);
        QCOMPARE(firstDifference(picture, expected), QString());
    }
};

QTEST_GUILESS_MAIN(TestRotation)
#include "test_rotation.moc"
