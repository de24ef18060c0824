// Pictures with transparency open as they were drawn: laid over the town's background colour,
// with the colours stored under clear pixels never showing; opaque pictures open with exactly the
// pixels they always did.
#include "town/files/town_reader.h"
#include "core/files/png/png_decoder.h"
#include "support/core/libpng_files.h"
#include "support/core/picture_claims_bytes.h"
#include "support/core/picture_files.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTest>


using namespace burgolan;
using namespace burgolan::testing;

namespace {

// Not white nor black: a reader that ignores the colour it is given, or makes clear pixels
// black, shows.
constexpr QRgb kBackground = 0xff2878c8u;

QImage qtDecoded(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    return reader.read();
}

// Random colours, with every fourth column clear (its colour hidden), the next opaque and the
// others of random coverage.
QImage partlyClear(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = x % 4 == 0 ? 0 : x % 4 == 1 ? 255 : int(random.bounded(256));
            picture.setPixel(x, y, qRgba(int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256)), alpha));
        }
    }
    return picture;
}

QImage partlyClearPalette(int width, int height)
{
    QImage picture(width, height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 16; ++i)
        colours.append(qRgba(i * 16, 255 - i * 13, i * 7, i == 0 ? 0 : i * 17));
    picture.setColorTable(colours);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, uint((x + 3 * y) % 16));
    return picture;
}

// A 32-bit BMP with a V5 header (or a V3 one with BI_ALPHABITFIELDS) of straight ARGB pixels.
QByteArray alphaBmp(const QImage& picture, bool v5)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const quint32 headerSize = v5 ? 124 : 40;
    const quint32 masks = v5 ? 0 : 16;
    const quint32 offset = 14 + headerSize + masks;
    const quint32 pixels = quint32(argb.width() * argb.height() * 4);
    QByteArray b;
    auto u16 = [&](quint32 v) { b.append(char(v)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) { u16(v & 0xffff); u16(v >> 16); };
    b.append("BM");
    u32(offset + pixels); u32(0); u32(offset);
    u32(headerSize); u32(quint32(argb.width())); u32(quint32(-argb.height())); // top-down
    u16(1); u16(32); u32(v5 ? 3 : 6); u32(pixels); u32(2835); u32(2835); u32(0); u32(0);
    u32(0x00ff0000); u32(0x0000ff00); u32(0x000000ff); u32(0xff000000);
    if (v5) {
        u32(0x73524742); // sRGB
        b.append(QByteArray(124 - 60, '\0'));
    }
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            u32(argb.pixel(x, y));
    return b;
}

TownReadResult readBytes(QByteArray bytes, QRgb background)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readTownImage(buffer, bmp::kMaxTownPixels, background);
}

} // namespace

class TestPictureTransparency : public QObject {
    Q_OBJECT

private slots:
    void transparencyIsLaidOverTheBackground_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage>("drawn"); // null: as Qt's reader decodes the file
        const QImage clear = partlyClear(37, 23, 11);
        QTest::newRow("8-bit RGBA PNG") << qtPicture(clear, "png") << QImage();
        QTest::newRow("16-bit RGBA PNG") << qtPicture(clear.convertToFormat(QImage::Format_RGBA64), "png") << QImage();
        QTest::newRow("16-bit RGBA PNG, libpng's") << libpngFile({6, 16, false, 4}, 29, 17, 5) << QImage();
        QTest::newRow("interlaced 8-bit RGBA PNG") << libpngFile({6, 8, true, 1}, 29, 17, 6) << QImage();
        QTest::newRow("interlaced 16-bit RGBA PNG") << libpngFile({6, 16, true, 3}, 29, 17, 7) << QImage();
        QTest::newRow("palette PNG with tRNS") << qtPicture(partlyClearPalette(31, 19), "png") << QImage();
        QTest::newRow("grey+alpha PNG") << libpngFile({4, 8, false, 2}, 29, 17, 8) << QImage();
        QTest::newRow("16-bit grey+alpha PNG") << libpngFile({4, 16, false, 0}, 29, 17, 9) << QImage();
        QTest::newRow("lossless WebP with alpha") << qtPicture(clear, "webp", 100) << QImage();
        QTest::newRow("TIFF with alpha") << qtPicture(clear, "tiff") << QImage();
        // One pixel of black marked clear by a graphic control extension.
        QTest::newRow("GIF with a clear colour")
            << gifClaiming(1, 1).insert(19, QByteArray("\x21\xf9\x04\x01\x00\x00\x00\x00", 8)) << QImage();
        // Qt's BMP reader keeps no alpha from these: the picture as drawn is the reference.
        QTest::newRow("32-bit BMP, V5 header") << alphaBmp(clear, true) << clear;
        QTest::newRow("32-bit BMP, BI_ALPHABITFIELDS") << alphaBmp(clear, false) << clear;
    }
    void transparencyIsLaidOverTheBackground()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, drawn);
        QVERIFY2(!bytes.isEmpty(), "the fixture could not be made");
        const QImage decoded = drawn.isNull() ? qtDecoded(bytes) : drawn;
        QVERIFY(decoded.hasAlphaChannel());
        const QImage expected = paintedOver(decoded, kBackground);
        const TownReadResult read = readBytes(bytes, kBackground);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.image->format(), QImage::Format_RGB32);
        // QPainter rounds its own way (and 16-bit pictures are cut to 8 bits first): one level
        // either side. Clear pixels are exactly the background, whatever colour they hide.
        QCOMPARE_LE(largestChannelDifference(*read.image, expected), 1);
        const QImage straight = decoded.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < straight.height(); ++y) {
            for (int x = 0; x < straight.width(); ++x) {
                const QRgb pixel = read.image->pixel(x, y);
                QCOMPARE(qAlpha(pixel), 255);
                if (qAlpha(straight.pixel(x, y)) == 0)
                    QCOMPARE(pixel, kBackground);
            }
        }
    }

    // Our PNG rows on two threads, on one, and libpng's: the same pixels.
    void everyPngRowReaderComposesAlike()
    {
        QByteArray bytes = qtPicture(partlyClear(301, 40, 3), "png");
        std::optional<QImage> first;
        for (const png::RowReader reader : {png::RowReader::TwoThreads, png::RowReader::OneThread, png::RowReader::Libpng}) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            png::DecodeResult result = png::decodePng(buffer, bmp::kMaxTownPixels, reader, kBackground);
            QCOMPARE(result.outcome, png::Outcome::Decoded);
            if (!first)
                first = std::move(result.image);
            else
                QCOMPARE(*result.image, *first);
        }
    }

    // Pictures without transparency open exactly as Qt's reader gives them, whatever the background.
    void opaquePicturesOpenUnchanged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QImage town = townPicture(53, 31, 4);
        QTest::newRow("8-bit RGB PNG") << qtPicture(town, "png");
        QTest::newRow("8-bit RGBA PNG, all opaque") << qtPicture(town.convertToFormat(QImage::Format_ARGB32), "png");
        QTest::newRow("16-bit RGB PNG") << qtPicture(town.convertToFormat(QImage::Format_RGBX64), "png");
        QTest::newRow("JPEG") << qtPicture(town, "jpeg", 90);
        QTest::newRow("24-bit BMP") << qtPicture(town, "bmp");
        QTest::newRow("lossless WebP") << qtPicture(town, "webp", 100);
    }
    void opaquePicturesOpenUnchanged()
    {
        QFETCH(QByteArray, bytes);
        const QImage expected = qtDecoded(bytes).convertToFormat(QImage::Format_RGB32);
        const TownReadResult read = readBytes(bytes, kBackground);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(largestChannelDifference(*read.image, expected), 0);
    }
};

QTEST_GUILESS_MAIN(TestPictureTransparency)
#include "test_picture_transparency.moc"
