// PNG towns: what the writer stores reads back exactly (with our decoder and with Qt's), every
// colour type reads as Qt's reader reads it, damaged and lying files are refused before a large
// allocation, and the largest town round-trips within its own bytes plus 100 MB.
#include "town/files/town_reader.h"
#include "core/files/bmp/town_image.h"
#include "core/files/png/png_decoder.h"
#include "core/files/png/png_encoder.h"
#include "core/files/row_hashes.h"
#include "town/files/town_writer.h"
#include "support/core/picture_files.h"
#include "support/core/png_bytes.h"
#include "support/core/process_memory.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <vector>

using namespace burgolan;
using namespace burgolan::testing;
using burgolan::test::resetResidentPeak;
using burgolan::test::statusKiB;

namespace {

const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);

QByteArray encoded(const QImage& town)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!png::writePng(buffer, town, &error))
        qWarning("writePng: %s", qPrintable(error));
    return bytes;
}

png::DecodeResult decoded(QByteArray bytes, qint64 maxPixels = bmp::kMaxTownPixels)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return png::decodePng(buffer, maxPixels);
}

// Whether the IDAT chunks of a PNG file join into one zlib stream that zlib inflates to its end,
// Adler-32 checked, into exactly `rawBytes` bytes.
bool zlibTakesTheImageData(const QByteArray& file, qint64 rawBytes)
{
    QByteArray stream;
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const auto* p = reinterpret_cast<const uchar*>(file.constData() + at);
        const qsizetype length = qsizetype(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        if (file.mid(at + 4, 4) == "IDAT")
            stream += file.mid(at + 8, length);
        at += 12 + length;
    }
    std::vector<uchar> raw(std::size_t(rawBytes) + 1);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    z.next_out = raw.data();
    z.avail_out = uInt(raw.size());
    const int result = inflate(&z, Z_FINISH);
    const bool whole = result == Z_STREAM_END && z.total_out == uLong(rawBytes) && z.avail_in == 0;
    inflateEnd(&z);
    return whole;
}

bool allOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

class TestPngCodec : public QObject {
    Q_OBJECT

private slots:
    void writtenTownReadsBackExactly_data()
    {
        QTest::addColumn<QImage>("town");
        QTest::newRow("one pixel") << randomPicture(1, 1, QImage::Format_RGB32, 1);
        QTest::newRow("odd width, random colours") << randomPicture(37, 5, QImage::Format_RGB32, 2);
        QTest::newRow("ARGB: colours kept, alpha dropped") << randomPicture(16, 3, QImage::Format_ARGB32, 3);
        QTest::newRow("24-bit image, converted a batch at a time") << randomPicture(21, 9, QImage::Format_RGB888, 4);
        QTest::newRow("town drawing") << townPicture(300, 200, 5);
        // Tall enough that the rows go out in several strips compressed side by side.
        QTest::newRow("many strips") << townPicture(2000, 2600, 6);
    }
    void writtenTownReadsBackExactly()
    {
        QFETCH(QImage, town);
        const QByteArray bytes = encoded(town);
        QVERIFY(bytes.startsWith(kSignature));
        QCOMPARE(bytes.mid(12, 4), QByteArray("IHDR"));
        QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 16), quint32(town.width()));
        QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 20), quint32(town.height()));
        QCOMPARE(bytes.mid(24, 5), QByteArray("\x08\x02\x00\x00\x00", 5)); // 8-bit RGB, not interlaced

        const png::DecodeResult ours = decoded(bytes);
        QCOMPARE(ours.outcome, png::Outcome::Decoded);
        QCOMPARE(ours.image->format(), QImage::Format_RGB32);
        QVERIFY(sameColours(*ours.image, town));
        QVERIFY(allOpaque(*ours.image));
        // Another reader takes the file as it is: a standard PNG, one zlib stream.
        QImage qt;
        QVERIFY(qt.loadFromData(bytes, "PNG"));
        QVERIFY(sameColours(qt, town));
    }

    // Both choices of File > Smaller PNG Files save a textured town that reads back exactly, in
    // enough strips that each compressing thread deflates several with the same state, as one
    // zlib stream with the right checksum; the smaller choice really is smaller. Every row is
    // shown once, as the town holds it, to whoever hashes the rows on the way.
    void bothSizesSaveATexturedTownExactly()
    {
        const QImage town = texturedTownPicture(2000, 2600, 9);
        QByteArray files[2];
        const png::PngSize sizes[2] = {png::PngSize::Fast, png::PngSize::Smaller};
        for (int i = 0; i < 2; ++i) {
            QBuffer buffer(&files[i]);
            buffer.open(QIODevice::WriteOnly);
            QString error;
            RowHashes hashes(town.height());
            std::vector<std::atomic<int>> shown(std::size_t(town.height()));
            std::atomic<bool> sameRows = true;
            const png::RowSeen seen = [&](int y, const QRgb* row) {
                ++shown[std::size_t(y)];
                if (row != reinterpret_cast<const QRgb*>(town.constScanLine(y)))
                    sameRows = false;
                hashes.hashRow(y, row, town.width());
            };
            QVERIFY2(png::writePng(buffer, town, png::compressionFor(sizes[i]), &error, seen), qPrintable(error));
            QVERIFY(std::all_of(shown.begin(), shown.end(), [](const std::atomic<int>& n) { return n == 1; }));
            QVERIFY(sameRows);
            QCOMPARE(hashes.value(), pixelsXxh3(town));
            QVERIFY(zlibTakesTheImageData(files[i], qint64(town.height()) * (1 + 3 * town.width())));
            const png::DecodeResult ours = decoded(files[i]);
            QVERIFY2(ours.outcome == png::Outcome::Decoded, qPrintable(ours.error));
            QVERIFY(sameColours(*ours.image, town));
            QImage qt;
            QVERIFY(qt.loadFromData(files[i], "PNG"));
            QVERIFY(sameColours(qt, town));
        }
        QVERIFY2(files[1].size() < files[0].size(),
                 qPrintable(QStringLiteral("smaller %1 bytes, fast %2").arg(files[1].size()).arg(files[0].size())));
    }

    // Every colour type, bit depth and interlacing, as Qt writes them or as stored in the fuzz
    // seeds, reads as Qt's own reader reads it, laid over white where it has transparency.
    void readsEveryKindOfPngAsQtDoes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QImage picture = randomPicture(19, 7, QImage::Format_ARGB32, 7);
        picture.setPixel(0, 0, qRgba(10, 20, 30, 0));
        QTest::newRow("RGBA 8") << qtPng(picture);
        QTest::newRow("RGB 8") << qtPng(picture.convertToFormat(QImage::Format_RGB32));
        QTest::newRow("RGBA 16") << qtPng(picture.convertToFormat(QImage::Format_RGBA64));
        QTest::newRow("grey 8") << qtPng(picture.convertToFormat(QImage::Format_Grayscale8));
        QTest::newRow("grey 16") << qtPng(picture.convertToFormat(QImage::Format_Grayscale16));
        QTest::newRow("palette") << qtPng(picture.convertToFormat(QImage::Format_Indexed8));
        QTest::newRow("one bit") << qtPng(picture.convertToFormat(QImage::Format_Mono));
        const QDir seeds(QStringLiteral(BURGOLAN_SOURCE_DIR "/fuzz/corpus/fuzz_png_reader"));
        for (const char* name : {"interlaced_rgb8_9x9.png", "interlaced_gray1_3x3.png", "gray2_7x3.png",
                                 "gray4_7x3.png", "gray_alpha16_4x2.png", "rgb16_3x2.png", "palette2_9x2.png",
                                 "palette4_9x2.png", "palette8_trns.png", "idat_split_in_bytes.png"})
            QTest::newRow(name) << fileBytes(seeds.filePath(QString::fromLatin1(name)));
    }
    void readsEveryKindOfPngAsQtDoes()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!bytes.isEmpty());
        QImage qt;
        QVERIFY(qt.loadFromData(bytes, "PNG"));
        const png::DecodeResult ours = decoded(bytes);
        QVERIFY2(ours.outcome == png::Outcome::Decoded, qPrintable(ours.error));
        // QPainter's rounding (and 16-bit samples cut to 8 bits before it paints): one level.
        QCOMPARE_LE(largestChannelDifference(*ours.image, paintedOver(qt, 0xffffffffu)), qt.hasAlphaChannel() ? 1 : 0);
        QVERIFY(allOpaque(*ours.image));
    }

    void refusesDamagedAndLyingFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // a part of the message
        const QByteArray good = plainRgbPng(20, 20, 20);
        const QByteArray header = pngFile(pngHeader(20, 20));
        QTest::newRow("cut off in the pixel data") << good.left(good.size() - 20) << "ends";
        QTest::newRow("cut off in the header") << good.left(20) << "ends";
        QTest::newRow("signature only") << good.left(8) << "ends";
        QTest::newRow("no end chunk") << good.left(good.size() - 12) << "ends";
        QTest::newRow("header CRC wrong")
            << pngFile(pngChunk("IHDR", pngHeader(20, 20).mid(8, 13), true)) + good.mid(33) << "CRC";
        QTest::newRow("header says 200 rows, data holds 20") << plainRgbPng(20, 200, 20) << "image data";
        QTest::newRow("40000 wide") << plainRgbPng(40000, 1, 1) << "32767";
        QTest::newRow("2^31 - 1 tall") << plainRgbPng(1, 0x7fffffff, 1) << "32767";
        QTest::newRow("bad filter byte")
            << header + pngChunk("IDAT", zlibData(QByteArray(61, '\x07').repeated(20))) + pngChunk("IEND", {})
            << "filter";
        QTest::newRow("palette picture without a palette")
            << pngFile(pngHeader(2, 2, 8, 3)) + pngChunk("IDAT", zlibData(QByteArray(6, '\0'))) + pngChunk("IEND", {})
            << "PLTE";
        QTest::newRow("unknown critical chunk")
            << header + pngChunk("QUIT", "x") + good.mid(33) << "critical";
        QTest::newRow("bit depth 3") << pngFile(pngHeader(2, 2, 3, 0)) + pngChunk("IEND", {}) << "IHDR";
    }
    void refusesDamagedAndLyingFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const png::DecodeResult result = decoded(bytes);
        QCOMPARE(result.outcome, png::Outcome::Refused);
        QVERIFY(!result.image);
        QVERIFY2(result.error.contains(reason, Qt::CaseInsensitive), qPrintable(result.error));
    }

    // A few kilobytes that claim the largest town would have it allocated and the rows inflated
    // before the file runs out; the file size says in advance that it cannot hold them.
    void refusesABombBeforeAllocating_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // 3.2 GB of rows claimed in about 100 KB.
        QByteArray rows(1 + 3 * 32767, '\0');
        QTest::newRow("largest town, 1000 rows of data")
            << pngFile(pngHeader(32767, 32767) + pngChunk("IDAT", zlibData(rows.repeated(1000))) + pngChunk("IEND", {}));
        QTest::newRow("one-bit grey, 4 KB for 134 MB of rows")
            << pngFile(pngHeader(32767, 32767, 1, 0) + pngChunk("IDAT", QByteArray(4000, '\0')) + pngChunk("IEND", {}));
    }
    void refusesABombBeforeAllocating()
    {
        QFETCH(QByteArray, bytes);
        const qint64 peakBefore = statusKiB("VmPeak:");
        const png::DecodeResult result = decoded(bytes);
        QCOMPARE(result.outcome, png::Outcome::Refused);
        QVERIFY2(result.error.contains(QStringLiteral("too short")), qPrintable(result.error));
        QVERIFY2(statusKiB("VmPeak:") - peakBefore < 64 * 1024, "refused only after a large allocation");
    }

    // Once the last row is in, the image data after it is not inflated: 160 KB of deflated zeros
    // would be 160 MB of inflating (20 MB of it, 20 GB) before the file could open.
    void stopsAtTheLastRow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opens");
        QByteArray row(1 + 3 * 20, char(0x60));
        row[0] = 0;
        const QByteArray rows = row.repeated(20);
        const QByteArray header = pngFile(pngHeader(20, 20));
        const QByteArray end = pngChunk("IEND", {});
        const QByteArray zeros = zlibData(rows + QByteArray(160 << 20, '\0'));
        QByteArray smallChunks;
        for (qsizetype at = 0; at < zeros.size(); at += 4096)
            smallChunks += pngChunk("IDAT", zeros.mid(at, 4096));
        QTest::newRow("160 MB of zeros after the rows") << header + pngChunk("IDAT", zeros) + end << false;
        QTest::newRow("the same in chunks of 4 KB") << header + smallChunks + end << false;
        QTest::newRow("a few bytes after the rows")
            << header + pngChunk("IDAT", zlibData(rows + QByteArray(100, '\0'))) + end << true;
        QTest::newRow("an empty chunk after the rows")
            << header + pngChunk("IDAT", zlibData(rows)) + pngChunk("IDAT", {}) + end << true;
    }
    void stopsAtTheLastRow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        const png::DecodeResult result = decoded(bytes);
        if (opens) {
            QVERIFY2(result.outcome == png::Outcome::Decoded, qPrintable(result.error));
            QCOMPARE(result.image->pixel(19, 19), qRgb(0x60, 0x60, 0x60));
        } else {
            QCOMPARE(result.outcome, png::Outcome::Refused);
            QVERIFY2(result.error.contains(QStringLiteral("past the last row")), qPrintable(result.error));
        }
    }

    // Compressed text and colour profiles are skipped unread, so one that inflates to 16 MB costs
    // nothing; the picture itself opens.
    void skipsCompressedTextOfAnySize()
    {
        const QByteArray text = "Comment" + QByteArray(2, '\0') + zlibData(QByteArray(16 << 20, ' '));
        const QByteArray good = plainRgbPng(4, 3, 3);
        const QByteArray bytes = good.left(33) + pngChunk("zTXt", text) + good.mid(33);
        const png::DecodeResult result = decoded(bytes);
        QVERIFY2(result.outcome == png::Outcome::Decoded, qPrintable(result.error));
        QCOMPARE(result.image->pixel(3, 2), qRgb(0x60, 0x60, 0x60));
    }

    void otherBytesAreNotOurs()
    {
        QCOMPARE(decoded("BM not a PNG at all").outcome, png::Outcome::NotOurs);
        QCOMPARE(decoded({}).outcome, png::Outcome::NotOurs);
    }

    // Open Town reads PNG with our decoder whatever the file is called, and never asks Qt: with
    // Qt's allocation limit at 1 MB, a 16 MB town still opens.
    void openTownReadsPngPastQtsAllocationLimit()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("named like a bitmap.bmp"));
        const QImage town = townPicture(2000, 2000, 8);
        QVERIFY(writeBytes(path, encoded(town)));
        const int limitBefore = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(1);
        const TownReadResult result = readTownFile(path);
        QImageReader::setAllocationLimit(limitBefore);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QVERIFY(sameColours(*result.image, town));
    }

    void largestTownRoundTripsWithinItsBytesPlus100MB()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("largest.png"));
        constexpr int kSide = kMaxTownSide;
        // Marks in the corners and the middle, and a row of every grey, on white.
        auto markOf = [](int x, int y) { return qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff); };
        const QPoint marks[] = {{0, 0}, {kSide - 1, 0}, {0, kSide - 1}, {kSide - 1, kSide - 1}, {kSide / 2, kSide / 2}};
        {
            std::optional<QImage> town = createTownImage(kSide, kSide, qRgb(255, 255, 255));
            QVERIFY(town);
            for (const QPoint& at : marks)
                town->setPixel(at, markOf(at.x(), at.y()));
            auto* row = reinterpret_cast<QRgb*>(town->scanLine(kSide / 3));
            for (int x = 0; x < kSide; ++x)
                row[x] = qRgb(x & 0xff, x & 0xff, x & 0xff);
            QString error;
            QVERIFY2(saveTownFile(path, *town, &error), qPrintable(error));
        }
        const bool peakReset = resetResidentPeak();
        const qint64 residentBefore = statusKiB("VmRSS:");
        const TownReadResult result = readTownFile(path);
        const qint64 peakGrowth = statusKiB("VmHWM:") - residentBefore;
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QImage& town = *result.image;
        QCOMPARE(town.size(), QSize(kSide, kSide));
        for (const QPoint& at : marks)
            QCOMPARE(town.pixel(at), markOf(at.x(), at.y()));
        for (int y = 0; y < kSide; y += 4093) { // rows without marks or greys
            const auto* row = reinterpret_cast<const QRgb*>(town.constScanLine(y));
            for (int x = 1; x < kSide - 1; ++x)
                QCOMPARE(row[x], qRgb(255, 255, 255));
        }
        const auto* grey = reinterpret_cast<const QRgb*>(town.constScanLine(kSide / 3));
        for (int x = 0; x < kSide; ++x)
            QCOMPARE(grey[x], qRgb(x & 0xff, x & 0xff, x & 0xff));
#ifdef BURGOLAN_SANITIZED
        Q_UNUSED(peakReset);
        Q_UNUSED(peakGrowth);
#else
        if (!peakReset)
            QSKIP("The resident peak cannot be reset here; the pixels were checked.");
        const qint64 townKiB = qint64(kSide) * kSide * 4 / 1024;
        QVERIFY2(peakGrowth <= townKiB + 100 * 1024,
                 qPrintable(QStringLiteral("%1 MiB over the town's %2 MiB").arg((peakGrowth - townKiB) / 1024).arg(townKiB / 1024)));
#endif
    }
};

QTEST_GUILESS_MAIN(TestPngCodec)
#include "test_png_codec.moc"
