/*
 * Checks shrinking a town by averaging: each result pixel is the rounded mean, channel by channel,
 * of the block of town pixels it covers. Small towns are written out pixel by pixel and large ones
 * filled with one colour, so the exact result is known beforehand. The result must be RGB32
 * whatever the town's format.
 */
#include "core/view/preview_picture.h"

#include <QtTest>

using namespace burgolan;

namespace {

// Pixels run row by row from the top left and the height follows from their count, which must be a
// multiple of width. They are set in RGB32 and converted last, because setPixel takes a palette
// index in indexed formats.
QImage picture(int width, const std::vector<QRgb>& pixels, QImage::Format format = QImage::Format_RGB32)
{
    const int height = int(pixels.size()) / width;
    QImage image(width, height, QImage::Format_RGB32);
    for (int i = 0; i < int(pixels.size()); ++i)
        image.setPixel(i % width, i / width, pixels[i]);
    return image.convertToFormat(format);
}

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestPreviewPicture : public QObject {
    Q_OBJECT
private slots:
    void averagesEachShare_data()
    {
        QTest::addColumn<QImage>("town");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage>("expected");
        const QRgb a = qRgb(0, 0, 0), b = qRgb(255, 255, 255), c = qRgb(100, 0, 0), d = qRgb(0, 100, 0);
        const QRgb e = qRgb(10, 20, 30), f = qRgb(30, 40, 50);
        // Left share: (0+255+100+0)/4 = 88.75 red, 88.75 green, 63.75 blue.
        QTest::newRow("2 x 2 shares") << picture(4, {a, b, e, f, c, d, e, f}) << QSize(2, 1)
                                      << picture(2, {qRgb(89, 89, 64), qRgb(20, 30, 40)});
        // 5 columns into 2: columns 0-1 and 2-4.
        QTest::newRow("uneven shares") << picture(5, {b, b, a, a, f}) << QSize(2, 1)
                                       << picture(2, {b, qRgb(10, 13, 17)});
        // A share smaller than a town pixel still takes a whole one: from 2 x 1 to 4 x 2, each
        // pixel fills two columns and both rows.
        QTest::newRow("enlarging repeats pixels") << picture(2, {c, d}) << QSize(4, 2)
                                                  << picture(4, {c, c, d, d, c, c, d, d});
        // Runs longer than 256 pixels of 255 must not carry from blue into red.
        QTest::newRow("long white runs") << filled({2000, 3}, b) << QSize(3, 1) << picture(3, {b, b, b});
        QTest::newRow("thin town into one row") << filled({20000, 7}, e) << QSize(333, 1)
                                                << filled({333, 1}, e);
        // The left share is (0 + 255) / 2 = 127.5, which becomes 128.
        QTest::newRow("other formats") << picture(4, {a, b, e, f}, QImage::Format_RGB888) << QSize(2, 1)
                                       << picture(2, {qRgb(128, 128, 128), qRgb(20, 30, 40)});
    }
    void averagesEachShare()
    {
        QFETCH(QImage, town);
        QFETCH(QSize, size);
        QFETCH(QImage, expected);
        const QImage result = previewPicture(town, size);
        QCOMPARE(result.format(), QImage::Format_RGB32);
        QCOMPARE(result, expected);
    }

    // One empty side is enough for a null result: 0 x 3 gives one although the town has pixels.
    void nothingToShow()
    {
        QVERIFY(previewPicture(QImage(), {10, 10}).isNull());
        QVERIFY(previewPicture(filled({5, 5}, 0), {0, 3}).isNull());
    }
};

QTEST_GUILESS_MAIN(TestPreviewPicture)
#include "test_preview_picture.moc"
