// Writing and reading town files: round trips, the bytes written, refusing damaged headers
// before allocating, and pictures in other formats.
#include "town/files/town_reader.h"
#include "core/files/bmp/bmp_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "support/core/picture_files.h"
#include "support/core/process_memory.h"

using namespace burgolan;
using namespace burgolan::testing;

namespace {

quint32 u32At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// A BMP with a 40-byte header, built field by field so tests can state damaged values.
struct BmpFields {
    qint32 width = 4;
    qint32 height = 4;
    quint16 bitsPerPixel = 24;
    quint32 compression = 0;
    quint32 imageSize = 0;
    quint32 coloursUsed = 0;
    int paletteEntries = 0;
    qint64 pixelBytes = 0;        // zero bytes after the header and palette
    QByteArray pixels;            // or these
    qint64 pixelOffset = -1;      // -1: right after the palette
    qint64 declaredFileSize = -1; // -1: the real size
};

QByteArray bmpBytes(const BmpFields& fields)
{
    QByteArray out(54, '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, out.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, out.data() + at); };
    out[0] = 'B';
    out[1] = 'M';
    put32(14, 40);
    put32(18, quint32(fields.width));
    put32(22, quint32(fields.height));
    put16(26, 1);
    put16(28, fields.bitsPerPixel);
    put32(30, fields.compression);
    put32(34, fields.imageSize);
    put32(46, fields.coloursUsed);
    for (int i = 0; i < fields.paletteEntries; ++i)
        out.append(QByteArray::fromRawData("\x10\x20\x30\x00", 4));
    put32(10, quint32(fields.pixelOffset >= 0 ? fields.pixelOffset : out.size()));
    out.append(fields.pixels);
    out.append(QByteArray(fields.pixelBytes, '\0'));
    put32(2, quint32(fields.declaredFileSize >= 0 ? fields.declaredFileSize : out.size()));
    return out;
}

} // namespace

class TestBmpCodec : public QObject {
    Q_OBJECT

private slots:
    void writtenTownReadsBackTheSame_data();
    void writtenTownReadsBackTheSame();
    void writesAStandardBottomUp24BitFile();
    void refusesDamagedHeadersBeforeAllocating_data();
    void refusesDamagedHeadersBeforeAllocating();
    void refusesACutOffFileOnDisk();
    void opensOtherPictureFormats_data();
    void opensOtherPictureFormats();
    void opensAPictureBeyondQtsDefaultAllocationLimit();
    void refusesOtherFormatsLargerThanATown();
    void refusesMissingAndUnreadableFiles();

private:
    QTemporaryDir dir_;
};

void TestBmpCodec::writtenTownReadsBackTheSame_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QImage::Format>("format");
    // Widths 1, 3, 5, 6 and 7 need 3, 3, 1, 2 and 3 padding bytes per row; 4 and 8 need none.
    QTest::newRow("1 x 1") << 1 << 1 << QImage::Format_RGB32;
    QTest::newRow("1 x 6") << 1 << 6 << QImage::Format_RGB32;
    QTest::newRow("3 x 2") << 3 << 2 << QImage::Format_RGB32;
    QTest::newRow("4 x 3") << 4 << 3 << QImage::Format_RGB32;
    QTest::newRow("5 x 7") << 5 << 7 << QImage::Format_RGB32;
    QTest::newRow("6 x 5") << 6 << 5 << QImage::Format_RGB32;
    QTest::newRow("7 x 1") << 7 << 1 << QImage::Format_RGB32;
    QTest::newRow("19 x 3") << 19 << 3 << QImage::Format_RGB32; // 16 at once, then 3
    QTest::newRow("8 x 4, alpha ignored") << 8 << 4 << QImage::Format_ARGB32;
    QTest::newRow("5 x 3, 24-bit image") << 5 << 3 << QImage::Format_RGB888;
    QTest::newRow("3 x 3, palette image") << 3 << 3 << QImage::Format_Indexed8;
    // Several batches of rows with a final short one.
    QTest::newRow("1700 x 1000") << 1700 << 1000 << QImage::Format_RGB32;
}

// Qt's own BMP reader must see the same picture: the file is a standard BMP, not just one that
// this program's reader agrees with.
void TestBmpCodec::writtenTownReadsBackTheSame()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QImage::Format, format);
    const QImage town = randomPicture(width, height, format, quint32(width * 31 + height));
    const QString path = dir_.filePath(QString("round %1x%2.bmp").arg(width).arg(height));
    QString error;
    QVERIFY2(writeTownFile(path, town, &error), qPrintable(error));
    QCOMPARE(QFileInfo(path).size(), townFileBytes(width, height));

    const TownReadResult result = readTownFile(path);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.image->format(), QImage::Format_RGB32);
    QVERIFY(sameColours(*result.image, town));
    QVERIFY(sameColours(QImage(path, "BMP"), town));
}

void TestBmpCodec::writesAStandardBottomUp24BitFile()
{
    QImage town(5, 2, QImage::Format_RGB32);
    town.fill(qRgb(1, 2, 3));
    town.setPixel(0, 1, qRgb(0xaa, 0xbb, 0xcc)); // bottom-left
    town.setPixel(4, 0, qRgb(0x11, 0x22, 0x33)); // top-right
    const QString path = dir_.filePath("layout.bmp");
    QVERIFY(writeTownFile(path, town, nullptr));
    const QByteArray bytes = fileBytes(path);
    constexpr int rowBytes = 16; // 5 pixels x 3 bytes, padded to 4

    QCOMPARE(bytes.size(), 54 + 2 * rowBytes);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(u32At(bytes, 2), quint32(bytes.size()));
    QCOMPARE(u32At(bytes, 10), 54u);
    QCOMPARE(u32At(bytes, 14), 40u);
    QCOMPARE(qint32(u32At(bytes, 18)), 5);
    QCOMPARE(qint32(u32At(bytes, 22)), 2); // positive: bottom-up
    QCOMPARE(u32At(bytes, 26), 1u | 24u << 16); // one plane, 24 bits
    QCOMPARE(u32At(bytes, 30), 0u);             // uncompressed
    QCOMPARE(u32At(bytes, 34), quint32(2 * rowBytes));
    QCOMPARE(bytes.mid(54, 3), QByteArray("\xcc\xbb\xaa"));                  // first stored: bottom row
    QCOMPARE(bytes.at(54 + 15), '\0');                                       // padding
    QCOMPARE(bytes.mid(54 + rowBytes + 12, 3), QByteArray("\x33\x22\x11")); // top row, last pixel
}

void TestBmpCodec::refusesDamagedHeadersBeforeAllocating_data()
{
    QTest::addColumn<QByteArray>("bytes");
    BmpFields huge;
    huge.width = 40000;
    huge.height = 40000;
    huge.pixelBytes = 300;
    QTest::newRow("40000 x 40000") << bmpBytes(huge);

    BmpFields beyondEnd; // a legal town size whose rows are not in the file
    beyondEnd.width = 30000;
    beyondEnd.height = 30000;
    beyondEnd.pixelBytes = 4096;
    QTest::newRow("pixel rows past the end") << bmpBytes(beyondEnd);

    BmpFields topDown = beyondEnd;
    topDown.height = -30000;
    QTest::newRow("top-down rows past the end") << bmpBytes(topDown);

    BmpFields cut; // one byte short of its last row
    cut.width = 30;
    cut.height = 30;
    cut.pixelBytes = 92 * 30 - 1;
    QTest::newRow("last row one byte short") << bmpBytes(cut);

    BmpFields claimsMore = beyondEnd;
    claimsMore.width = 3;
    claimsMore.height = 3;
    claimsMore.pixelBytes = 36;
    claimsMore.imageSize = 0x7f000000;
    QTest::newRow("image size past the end") << bmpBytes(claimsMore);

    BmpFields declaredLonger = claimsMore;
    declaredLonger.imageSize = 0;
    declaredLonger.declaredFileSize = 3'000'000'000;
    QTest::newRow("file size field past the end") << bmpBytes(declaredLonger);

    BmpFields palette;
    palette.bitsPerPixel = 8;
    palette.coloursUsed = 0x20000000;
    palette.paletteEntries = 2;
    palette.pixelBytes = 16;
    QTest::newRow("palette past the end") << bmpBytes(palette);

    BmpFields rle; // a legal run-length stream start that stops without its end mark
    rle.width = 30000;
    rle.height = 30000;
    rle.bitsPerPixel = 8;
    rle.compression = 1;
    rle.paletteEntries = 256;
    rle.pixels = QByteArray("\xff\x01\xff\x01\x00\x00", 6);
    QTest::newRow("run-length data ends early") << bmpBytes(rle);

    BmpFields overrun = rle; // 118 runs of 255 pixels: more than a 30000-pixel row holds
    overrun.pixels = QByteArray("\xff\x01", 2).repeated(118) + QByteArray("\x00\x00\x00\x01", 4);
    QTest::newRow("run-length row overrun") << bmpBytes(overrun);

    BmpFields inside;
    inside.pixelOffset = 20;
    inside.pixelBytes = 48;
    QTest::newRow("pixels inside the header") << bmpBytes(inside);

    QTest::newRow("header cut short") << bmpBytes(BmpFields{}).left(30);
    QTest::newRow("signature only") << QByteArray("BM");
}

void TestBmpCodec::refusesDamagedHeadersBeforeAllocating()
{
    QFETCH(QByteArray, bytes);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const qint64 peakBefore = test::statusKiB("VmPeak:");
    const TownReadResult result = readTownImage(buffer);
    QVERIFY(!result.ok());
    QVERIFY(!result.error.isEmpty());
    qInfo("%s", qPrintable(result.error));
    QVERIFY2(test::statusKiB("VmPeak:") - peakBefore < 64 * 1024, "refused only after a large allocation");
}

void TestBmpCodec::refusesACutOffFileOnDisk()
{
    const QString whole = dir_.filePath("whole.bmp");
    QVERIFY(writeTownFile(whole, randomPicture(100, 100, QImage::Format_RGB32, 7), nullptr));
    const QString cut = dir_.filePath("cut.bmp");
    QVERIFY(writeBytes(cut, fileBytes(whole).left(15054)));
    const TownReadResult result = readTownFile(cut);
    QVERIFY(!result.ok());
    QVERIFY(!result.error.isEmpty());
}

void TestBmpCodec::opensOtherPictureFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("deep"); // 16 bits per channel
    QTest::addColumn<bool>("alpha"); // the format keeps transparency
    QTest::newRow("PNG") << "town.png" << QByteArray("PNG") << false << true;
    QTest::newRow("PNG named .bmp") << "png inside.bmp" << QByteArray("PNG") << false << true;
    QTest::newRow("16-bit PNG") << "deep.png" << QByteArray("PNG") << true << true;
    QTest::newRow("PPM") << "town.ppm" << QByteArray("PPM") << false << false;
}

void TestBmpCodec::opensOtherPictureFormats()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(bool, deep);
    QFETCH(bool, alpha);
    QImage picture = randomPicture(13, 6, QImage::Format_ARGB32, 5);
    picture.setPixel(0, 0, qRgba(10, 20, 30, 0)); // clear: the background where kept, else the colour
    picture.setPixel(1, 0, qRgba(40, 50, 60, 128));
    const QString path = dir_.filePath(name);
    QVERIFY((deep ? picture.convertToFormat(QImage::Format_RGBA64) : picture).save(path, format.constData()));
    const TownReadResult result = readTownFile(path);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.image->format(), QImage::Format_RGB32);
    if (alpha) {
        QCOMPARE(result.image->pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE_LE(largestChannelDifference(*result.image, paintedOver(picture, 0xffffffffu)), 1);
    } else {
        QCOMPARE(result.image->pixel(0, 0), qRgb(10, 20, 30));
        QVERIFY(sameColours(*result.image, picture));
    }
    // Every stored pixel opaque, as the BMP reader leaves them: drawing and saving rely on it.
    for (int y = 0; y < result.image->height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(result.image->constScanLine(y));
        for (int x = 0; x < result.image->width(); ++x)
            QCOMPARE(qAlpha(row[x]), 255);
    }
}

// Qt's readers refuse pictures over a process-wide allocation limit (128 MB by default, which
// a 6000 x 6000 town exceeds). Lowered to 1 MB here so a 4 MB picture shows the same thing fast.
// (PNG does not go through Qt's readers; PPM does.)
void TestBmpCodec::opensAPictureBeyondQtsDefaultAllocationLimit()
{
    QImage picture(1000, 1000, QImage::Format_RGB32);
    picture.fill(qRgb(40, 50, 60));
    picture.setPixel(999, 999, qRgb(1, 2, 3));
    const QString path = dir_.filePath("large.ppm");
    QVERIFY(picture.save(path, "PPM"));

    const int limitBefore = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    QVERIFY(QImage(path).isNull()); // what Qt alone does at this limit
    const TownReadResult result = readTownFile(path);
    const int limitAfter = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(limitBefore);

    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.image->size(), QSize(1000, 1000));
    QCOMPARE(result.image->pixel(999, 999), qRgb(1, 2, 3));
    QCOMPARE(limitAfter, 1); // put back after the read
}

void TestBmpCodec::refusesOtherFormatsLargerThanATown()
{
    QImage wide(32768, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    const QString path = dir_.filePath("wide.png");
    QVERIFY(wide.save(path, "PNG"));
    const TownReadResult result = readTownFile(path);
    QVERIFY(!result.ok());
    QVERIFY(result.error.contains("32767"));
}

void TestBmpCodec::refusesMissingAndUnreadableFiles()
{
    const TownReadResult missing = readTownFile(dir_.filePath("never written.bmp"));
    QVERIFY(!missing.ok());
    QVERIFY(!missing.error.isEmpty());

    const QString text = dir_.filePath("notes.bmp");
    QVERIFY(writeBytes(text, "This is not a picture at all.\n"));
    const TownReadResult notPicture = readTownFile(text);
    QVERIFY(!notPicture.ok());
    QVERIFY(!notPicture.error.isEmpty());

    const QString empty = dir_.filePath("empty.bmp");
    QVERIFY(writeBytes(empty, {}));
    QVERIFY(!readTownFile(empty).ok());
}

QTEST_GUILESS_MAIN(TestBmpCodec)
#include "test_bmp_codec.moc"
