// A PNG written from rows made strip by strip: the same bytes as writing the whole picture (so
// the strips join into one stream however many there are), only the asked width of wider rows,
// and a row source that runs out of memory fails the write with a reason.
#include "core/files/png/png_encoder.h"
#include "core/files/png/png_row_writer.h"

#include <QBuffer>
#include <QTest>

#include <zlib.h>

using namespace burgolan;

namespace {

QImage patterned(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x * 7 + y) % 256, (y * 3) % 256, (x ^ y) % 256);
    }
    return image;
}

QByteArray wholeBytes(const QImage& image, const png::Compression& compression)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!png::writePng(buffer, image, compression, &error))
        qWarning() << error;
    return bytes;
}

} // namespace

class PngRowWriterTest : public QObject {
    Q_OBJECT
private slots:
    void sameBytesAsTheWholePicture_data();
    void sameBytesAsTheWholePicture();
    void widerRowsGiveOnlyTheWidthAsked();
    void aMissingStripFailsTheWrite();
};

void PngRowWriterTest::sameBytesAsTheWholePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("deflater");
    // One strip; several strips with a primer of many rows; rows so wide that one row primes.
    QTest::newRow("one strip, ISA-L") << QSize(37, 23) << int(png::Deflater::Isal);
    QTest::newRow("tall, ISA-L") << QSize(700, 4100) << int(png::Deflater::Isal);
    QTest::newRow("tall, zlib") << QSize(700, 4100) << int(png::Deflater::Zlib);
    QTest::newRow("wide, zlib") << QSize(30000, 150) << int(png::Deflater::Zlib);
}

void PngRowWriterTest::sameBytesAsTheWholePicture()
{
    QFETCH(QSize, size);
    QFETCH(int, deflater);
    const png::Compression compression = png::Deflater(deflater) == png::Deflater::Isal
        ? png::defaultCompression() : png::Compression{6, Z_DEFAULT_STRATEGY, png::Deflater::Zlib};
    const QImage picture = patterned(size);
    int asked = 0;
    int next = 0;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    const bool written = png::writePngRows(
        buffer, size,
        [&](int y, int count) {
            ++asked;
            if (y != next)
                return QImage(); // out of order: the write fails and the test shows it
            next = y + count;
            return picture.copy(0, y, size.width(), count);
        },
        compression, &error);
    QVERIFY2(written, qPrintable(error));
    QCOMPARE(next, size.height());
    QVERIFY(asked >= 1);
    QVERIFY(bytes == wholeBytes(picture, compression));
    QImage read;
    QVERIFY(read.loadFromData(bytes, "PNG"));
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture);
}

void PngRowWriterTest::widerRowsGiveOnlyTheWidthAsked()
{
    const QImage wide = patterned(QSize(90, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(png::writePngRows(
        buffer, QSize(50, 40), [&](int y, int count) { return wide.copy(0, y, 90, count); },
        png::defaultCompression(), nullptr));
    QImage read;
    QVERIFY(read.loadFromData(bytes, "PNG"));
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), wide.copy(0, 0, 50, 40));
}

void PngRowWriterTest::aMissingStripFailsTheWrite()
{
    const QImage picture = patterned(QSize(2000, 2000));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    QVERIFY(!png::writePngRows(
        buffer, picture.size(),
        [&](int y, int count) { return y > 0 ? QImage() : picture.copy(0, y, picture.width(), count); },
        png::defaultCompression(), &error));
    QVERIFY(error.contains(QLatin1String("memory")));
}

QTEST_GUILESS_MAIN(PngRowWriterTest)
#include "test_png_row_writer.moc"
