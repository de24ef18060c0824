// The town image: mapped pixels of any town size, one-pass fill, unmapped when released.
#include "core/files/bmp/town_image.h"

#include <QFile>
#include <QPainter>
#include <QTest>

#include <climits>

using namespace burgolan;

namespace {

// Virtual memory of this process in KiB, from /proc/self/status.
qint64 virtualKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Files in /proc report no size, so read them whole rather than testing atEnd().
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

class TestTownImage : public QObject {
    Q_OBJECT

private slots:
    void refusesSizesOutsideTheTownRange_data();
    void refusesSizesOutsideTheTownRange();
    void allocatesRgb32OfTheGivenSize_data();
    void allocatesRgb32OfTheGivenSize();
    void releasesItsMemoryWithTheLastCopy();
    void paintingDoesNotCopyThePixels();
    void fillSetsEveryPixelOpaqueAndLeavesRowPaddingAlone();
};

void TestTownImage::refusesSizesOutsideTheTownRange_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("zero width") << 0 << 10;
    QTest::newRow("zero height") << 10 << 0;
    QTest::newRow("negative") << -3 << 10;
    QTest::newRow("too wide") << 32768 << 1;
    QTest::newRow("too tall") << 1 << 32768;
    QTest::newRow("int extremes") << INT_MAX << INT_MIN;
}

void TestTownImage::refusesSizesOutsideTheTownRange()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QVERIFY(!allocateTownImage(width, height));
    QVERIFY(!createTownImage(width, height, qRgb(255, 255, 255)));
}

void TestTownImage::allocatesRgb32OfTheGivenSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1 x 1") << 1 << 1;
    QTest::newRow("3 x 2") << 3 << 2;
    QTest::newRow("widest") << 32767 << 2;
    QTest::newRow("tallest") << 2 << 32767;
    QTest::newRow("largest, 4.3 GB") << 32767 << 32767;
}

// The largest town needs more than 32 bits of byte count; its last pixel must be in the mapping.
void TestTownImage::allocatesRgb32OfTheGivenSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    std::optional<QImage> image = allocateTownImage(width, height);
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(width, height));
    QCOMPARE(image->format(), QImage::Format_RGB32);
    QCOMPARE(image->bytesPerLine(), qsizetype(width) * 4);
    QCOMPARE(image->sizeInBytes(), qsizetype(width) * 4 * height);
    image->setPixel(0, 0, qRgb(4, 5, 6));
    image->setPixel(width - 1, height - 1, qRgb(1, 2, 3));
    QCOMPARE(image->pixel(width - 1, height - 1), qRgb(1, 2, 3));
    if (width * height > 1)
        QCOMPARE(image->pixel(0, 0), qRgb(4, 5, 6));
}

void TestTownImage::releasesItsMemoryWithTheLastCopy()
{
    const qint64 before = virtualKiB();
    QVERIFY(before > 0);
    {
        std::optional<QImage> image = allocateTownImage(20000, 20000); // 1.6 GB of address space
        QVERIFY(image);
        const QImage copy = *image;
        image.reset();
        QVERIFY(virtualKiB() - before > 1500000); // the copy keeps the pixels
        QCOMPARE(copy.width(), 20000);
    }
    QVERIFY2(virtualKiB() - before < 100000, "the town's mapping was not released");
}

// Drawing goes into the mapped pixels themselves, not into a detached heap copy.
void TestTownImage::paintingDoesNotCopyThePixels()
{
    std::optional<QImage> image = createTownImage(64, 48, qRgb(255, 255, 255));
    QVERIFY(image);
    const uchar* mapped = image->constBits();
    {
        QPainter painter(&*image);
        painter.fillRect(10, 10, 5, 5, Qt::red);
    }
    QCOMPARE(image->constBits(), mapped);
    QCOMPARE(image->pixel(12, 12), qRgb(255, 0, 0));
    QCOMPARE(image->pixel(0, 0), qRgb(255, 255, 255));
}

void TestTownImage::fillSetsEveryPixelOpaqueAndLeavesRowPaddingAlone()
{
    std::optional<QImage> town = createTownImage(7, 5, qRgba(10, 20, 30, 0));
    QVERIFY(town);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x)
            QCOMPARE(town->pixel(x, y), 0xff0a141eu);
    }

    // An image with padded rows (not a town image) only gets its pixels written.
    constexpr int width = 3, height = 4, stride = width * 4 + 8;
    std::vector<uchar> buffer(stride * height, 0xab);
    QImage padded(buffer.data(), width, height, stride, QImage::Format_RGB32);
    fillTownImage(padded, qRgb(1, 2, 3));
    QCOMPARE(padded.constBits(), buffer.data());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            QCOMPARE(padded.pixel(x, y), qRgb(1, 2, 3));
        for (int b = width * 4; b < stride; ++b)
            QCOMPARE(buffer[std::size_t(y * stride + b)], uchar(0xab));
    }
}

QTEST_GUILESS_MAIN(TestTownImage)
#include "test_town_image.moc"
