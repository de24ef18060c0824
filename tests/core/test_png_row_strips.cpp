// A PNG written from strips of rows made as the write goes on: the same file, byte for byte, as
// the town's own writer makes of the whole picture, whatever the strips' number; a strip that does
// not come stops the write. And the base64 text written as the bytes come, however they are cut.
#include "core/files/base64_device.h"
#include "core/files/png/png_encoder.h"

#include <QBuffer>
#include <QTest>

using namespace burgolan;

namespace {

QImage patterned(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 3) % 256, (x ^ y) % 256));
    return picture;
}

QByteArray wholeWrite(const QImage& picture, const png::Compression& compression)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!png::writePng(buffer, picture, compression, nullptr))
        return {};
    return buffer.data();
}

} // namespace

class TestPngRowStrips : public QObject {
    Q_OBJECT
private slots:
    void sameAsWholePicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("isal");
        QTest::newRow("one strip") << QSize(37, 23) << true;
        // 1 + 3000 * 3 bytes a row: several 4 MiB strips, each primed with the one before.
        QTest::newRow("many strips") << QSize(3000, 1700) << true;
        QTest::newRow("many strips, zlib") << QSize(3000, 1700) << false;
        // Rows longer than the 32 KiB window: each strip is primed by part of one row.
        QTest::newRow("wide rows") << QSize(12000, 400) << true;
    }
    void sameAsWholePicture()
    {
        QFETCH(QSize, size);
        QFETCH(bool, isal);
        const png::Compression compression = isal ? png::defaultCompression() : png::compressionFor(png::PngSize::Smaller);
        const QImage picture = patterned(size);
        int asked = 0;
        int next = 0;
        const png::RowStrips strips = [&](int y, int count) {
            ++asked;
            if (y != next)
                return QImage(); // out of order: the file would be wrong
            next = y + count;
            return picture.copy(0, y, size.width(), count);
        };
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY2(png::writePng(buffer, size, strips, compression, &error), qPrintable(error));
        QCOMPARE(next, size.height());
        QCOMPARE(buffer.data(), wholeWrite(picture, compression));
        QCOMPARE(QImage::fromData(buffer.data(), "PNG").convertToFormat(QImage::Format_RGB32), picture);
        if (size.height() > 1000)
            QVERIFY(asked > 2);
    }

    void missingStripStops()
    {
        const QSize size(3000, 1700);
        const QImage picture = patterned(size);
        const png::RowStrips strips = [&](int y, int count) {
            return y > 0 ? QImage() : picture.copy(0, y, size.width(), count);
        };
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY(!png::writePng(buffer, size, strips, png::defaultCompression(), &error));
        QVERIFY(!error.isEmpty());
    }

    void wrongSizedStripStops()
    {
        const QImage picture = patterned(QSize(40, 30));
        const png::RowStrips strips = [&](int y, int count) { return picture.copy(0, y, 39, count); };
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(!png::writePng(buffer, picture.size(), strips, png::defaultCompression(), nullptr));
    }

    void base64AsBytesCome_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("piece");
        QTest::newRow("whole groups") << 600 << 3;
        QTest::newRow("single bytes, one left over") << 301 << 1;
        QTest::newRow("pieces across groups, two left over") << 1000 << 7;
        QTest::newRow("pieces larger than the encoder's batch") << 700000 << 250001;
        QTest::newRow("nothing") << 0 << 1;
    }
    void base64AsBytesCome()
    {
        QFETCH(int, total);
        QFETCH(int, piece);
        QByteArray bytes(total, Qt::Uninitialized);
        for (int i = 0; i < total; ++i)
            bytes[i] = char((i * 131 + i / 7) & 0xff);
        QBuffer target;
        target.open(QIODevice::WriteOnly);
        Base64Device text(target);
        for (int at = 0; at < total; at += piece)
            QCOMPARE(text.write(bytes.constData() + at, std::min(piece, total - at)), qint64(std::min(piece, total - at)));
        QVERIFY(text.finish());
        QCOMPARE(target.data(), bytes.toBase64());
        QCOMPARE(text.written(), qint64(bytes.toBase64().size()));
    }

    // Refused text is told of by the next write once it is known, and by finish() at the latest.
    void base64TellsOfRefusedText_data()
    {
        QTest::addColumn<int>("total");
        QTest::newRow("held back until the end") << 6;
        QTest::newRow("several handed to the thread") << 5000000;
    }
    void base64TellsOfRefusedText()
    {
        QFETCH(int, total);
        QBuffer target; // not open: every write fails
        Base64Device text(target);
        const QByteArray bytes(total, 'x');
        const bool written = text.write(bytes) == bytes.size();
        QVERIFY(!(written && text.finish()));
        QCOMPARE(text.written(), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestPngRowStrips)
#include "test_png_row_strips.moc"
