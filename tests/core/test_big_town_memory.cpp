// Big towns' fresh memory is brought in on two threads: the two-band fill, and the page loader
// running ahead of the decoders. Whatever the threads do, every pixel comes out as one thread
// would make it, and every opened format lands in the town's own mapping.
#include "town/files/town_reader.h"
#include "core/files/bmp/bmp_writer.h"
#include "core/files/bmp/pages_ahead.h"
#include "core/files/bmp/town_image.h"
#include "town/files/town_writer.h"
#include "platform/platform_memory.h"
#include "support/core/picture_files.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdint>
#include <cstring>

using namespace burgolan;
using namespace burgolan::testing;

namespace {

// 17 MB of pixels: past the sizes below which one thread does everything.
constexpr int kWidth = 2400;
constexpr int kHeight = 1800;

// Town images start on a 2 MiB boundary; a heap image of this size never does.
bool inTownMapping(const QImage& image)
{
    return reinterpret_cast<std::uintptr_t>(image.constBits()) % (std::uintptr_t(2) << 20) == 0;
}

// The same picture as a BMP whose rows are stored top row first (a negative height).
QByteArray topDownBmp(const QImage& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeTownImage(buffer, picture, nullptr);
    const QByteArray bottomUp = buffer.data();
    const qsizetype rowBytes = (qsizetype(picture.width()) * 3 + 3) / 4 * 4;
    QByteArray bytes = bottomUp.left(54);
    qToLittleEndian<qint32>(-picture.height(), bytes.data() + 22);
    for (int row = picture.height() - 1; row >= 0; --row)
        bytes += bottomUp.mid(54 + row * rowBytes, rowBytes);
    return bytes;
}

// An 8-bit BMP of side x side with a two-colour palette, all pixels colour 0 but one past the
// palette in the given stored row.
QByteArray eightBitBmpWithBadPixel(int side, int badStoredRow)
{
    QByteArray bytes(54 + 8, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(54 + 8, bytes.data() + 10);
    qToLittleEndian<quint32>(40, bytes.data() + 14);
    qToLittleEndian<qint32>(side, bytes.data() + 18);
    qToLittleEndian<qint32>(side, bytes.data() + 22);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(8, bytes.data() + 28);
    qToLittleEndian<quint32>(2, bytes.data() + 46); // colours used
    QByteArray pixels(qsizetype(side) * side, '\0');
    pixels[qsizetype(badStoredRow) * side + side / 2] = 7;
    bytes += pixels;
    qToLittleEndian<quint32>(quint32(bytes.size()), bytes.data() + 2);
    return bytes;
}

} // namespace

class TestBigTownMemory : public QObject {
    Q_OBJECT

private slots:
    void fillSetsEveryPixelOfBothBands()
    {
        std::optional<QImage> town = createTownImage(kWidth, kHeight, qRgb(12, 34, 56));
        QVERIFY(town);
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(town->constScanLine(y));
            for (int x = 0; x < kWidth; ++x) {
                if (row[x] != 0xff0c2238u)
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is %3").arg(x).arg(y).arg(row[x], 8, 16)));
            }
        }
    }

    // The loader only faults pages in: what is already written stays, whichever way it runs.
    void pagesAheadLeavesWrittenPixelsAlone_data()
    {
        QTest::addColumn<bool>("bottomUp");
        QTest::newRow("top down") << false;
        QTest::newRow("bottom up") << true;
    }
    void pagesAheadLeavesWrittenPixelsAlone()
    {
        if (!canBringPagesIn())
            QSKIP("This build cannot bring pages in without writing them (no MADV_POPULATE_WRITE: BURGOLAN_PORTABLE), so no loader runs");
        QFETCH(bool, bottomUp);
        std::optional<QImage> town = allocateTownImage(kWidth, kHeight);
        QVERIFY(town);
        const QImage pattern = randomPicture(kWidth, 3, QImage::Format_RGB32, 11);
        for (int y : {0, kHeight / 2, kHeight - 1})
            std::memcpy(town->scanLine(y), pattern.constScanLine(y % 3), std::size_t(kWidth) * 4);
        {
            const PagesAhead ahead(*town, bottomUp ? PagesAhead::Order::BottomUp : PagesAhead::Order::TopDown);
            QVERIFY(ahead.running());
        }
        for (int y : {0, kHeight / 2, kHeight - 1})
            QVERIFY(std::memcmp(town->constScanLine(y), pattern.constScanLine(y % 3), std::size_t(kWidth) * 4) == 0);
        QCOMPARE(reinterpret_cast<const QRgb*>(town->constScanLine(1))[1], 0u); // untouched memory reads as zero
        const QImage small = *allocateTownImage(64, 64);
        QImage smallCopy = small;
        QVERIFY(!PagesAhead(smallCopy, PagesAhead::Order::TopDown).running());
    }

    void bigPicturesOpenIntoTheTownMapping_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("bmp, bottom up") << "town.bmp" << 0;
        QTest::newRow("bmp, top down") << "top-down.bmp" << 0;
        QTest::newRow("png") << "town.png" << 0;
        QTest::newRow("jpeg") << "town.jpg" << 96; // at sharp colour edges
        QTest::newRow("webp") << "town.webp" << 0;
    }
    void bigPicturesOpenIntoTheTownMapping()
    {
        QFETCH(QString, name);
        QFETCH(int, tolerance);
        if (name.endsWith(".webp") && !QImageWriter::supportedImageFormats().contains("webp"))
            QSKIP("Qt's WebP plugin is not installed");
        const QImage picture = townPicture(kWidth, kHeight, 12);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        if (name == "top-down.bmp")
            QVERIFY(writeBytes(path, topDownBmp(picture)));
        else
            QVERIFY(saveTownFile(path, picture, nullptr));

        const TownReadResult result = readTownFile(path);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.image->format(), QImage::Format_RGB32);
        QVERIFY(inTownMapping(*result.image));
        if (tolerance == 0)
            QVERIFY(sameColours(*result.image, picture));
        else
            QVERIFY(largestChannelDifference(*result.image, picture) <= tolerance);
        const QRgb last = reinterpret_cast<const QRgb*>(result.image->constScanLine(kHeight - 1))[kWidth - 1];
        QCOMPARE(last >> 24, 0xffu); // opaque in memory, as the town's pixels are kept
    }

    // A big file is decoded in two bands at once: a fault in either is the file's fault.
    void aBadPixelInEitherBandRefusesTheFile_data()
    {
        QTest::addColumn<int>("storedRow");
        QTest::newRow("first band") << 10;
        QTest::newRow("second band") << 4000;
    }
    void aBadPixelInEitherBandRefusesTheFile()
    {
        QFETCH(int, storedRow);
        QTemporaryDir folder;
        const QString path = folder.filePath("town.bmp");
        QVERIFY(writeBytes(path, eightBitBmpWithBadPixel(4096, storedRow))); // 64 MB of town
        const TownReadResult result = readTownFile(path);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains("palette"), qPrintable(result.error));
    }
};

QTEST_GUILESS_MAIN(TestBigTownMemory)
#include "test_big_town_memory.moc"
