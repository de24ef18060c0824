// Pictures that lie about their size or stop early, in every format a town opens from: each is
// refused with its reason before the town is allocated, while the most compressible honest files
// still open, JPEG files open with the pixels Qt's own reader gives them, and a damaged Exif
// segment is read no further than it reaches.
#include "town/files/town_reader.h"
#include "core/files/jpeg/jpeg_decoder.h"
#include "support/core/address_space_cap.h"
#include "support/core/exif_bytes.h"
#include "support/core/picture_claims_bytes.h"
#include "support/core/picture_files.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>

using namespace burgolan;
using namespace burgolan::testing;

namespace {

TownReadResult readBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readTownImage(buffer);
}

QImage qtRead(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).read().convertToFormat(QImage::Format_RGB32);
}

// A small town picture as JPEG, baseline or progressive.
QByteArray townJpeg(bool progressive)
{
    return qtPicture(townPicture(67, 45, 7), "jpeg", 92, progressive);
}

// The offset just past the last start-of-scan segment header: the entropy-coded data after it.
qsizetype lastScanData(const QByteArray& jpeg)
{
    const qsizetype scan = jpeg.lastIndexOf(QByteArray("\xff\xda", 2));
    return scan < 0 ? -1 : scan + 2 + (quint8(jpeg[scan + 2]) << 8 | quint8(jpeg[scan + 3]));
}

} // namespace

class TestHostilePictures : public QObject {
    Q_OBJECT

private slots:
    // A few hundred bytes claiming the largest town: refused from the header alone. Under an
    // address-space cap any large allocation would fail and say so instead.
    void lyingHeadersAreRefusedBeforeAllocating_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QImage small = townPicture(16, 16, 3);
        QTest::newRow("baseline JPEG") << jpegClaiming(townJpeg(false), 32767, 32767);
        QTest::newRow("progressive JPEG") << jpegClaiming(townJpeg(true), 32767, 32767);
        QTest::newRow("CMYK JPEG") << jpegClaiming(cmykJpeg(64, 64, 90), 30000, 30000);
        QTest::newRow("16-bit TIFF")
            << tiffClaiming(qtPicture(small.convertToFormat(QImage::Format_RGBA64), "tiff"), 32767, 32767);
        QTest::newRow("8-bit TIFF") << tiffClaiming(qtPicture(small, "tiff"), 20000, 20000);
        QTest::newRow("lossless WebP") << webpClaiming(qtPicture(small, "webp", 100), 16383, 16383);
        QTest::newRow("GIF") << gifClaiming(32767, 32767);
    }
    void lyingHeadersAreRefusedBeforeAllocating()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY2(!bytes.isEmpty(), "the fixture could not be made");
#ifndef BURGOLAN_SANITIZED
        test::AddressSpaceCap cap(qint64(256) << 20);
        QVERIFY(cap.active());
#endif
        const TownReadResult result = readBytes(bytes);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(QStringLiteral("claims a picture of")), qPrintable(result.error));
        QVERIFY2(result.error.contains(QString::number(bytes.size())), qPrintable(result.error));
    }

    // One colour everywhere at the best compression each encoder has: as dense as honest files
    // get, and they open.
    void mostCompressibleHonestFilesOpen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QImage white(2048, 2048, QImage::Format_RGB32);
        white.fill(Qt::white);
        QTest::newRow("JPEG at quality 100") << qtPicture(white, "jpeg", 100) << white.size();
        QTest::newRow("grey progressive JPEG, optimised tables") << flatGreyJpeg(4096, 4096) << QSize(4096, 4096);
        QTest::newRow("LZW TIFF") << qtPicture(white, "tiff") << white.size();
        QTest::newRow("one-bit TIFF")
            << qtPicture(white.convertToFormat(QImage::Format_Mono), "tiff") << white.size();
        QTest::newRow("lossless WebP") << qtPicture(white, "webp", 100) << white.size();
        QTest::newRow("GIF of one pixel") << gifClaiming(1, 1) << QSize(1, 1); // the lying GIF's honest self
    }
    void mostCompressibleHonestFilesOpen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const TownReadResult result = readBytes(bytes);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.image->size(), size);
    }

    // Qt's reader paints whatever is missing grey and opens the file without a word.
    void cutOffAndDamagedJpegsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        for (const bool progressive : {false, true}) {
            const QByteArray whole = townJpeg(progressive);
            const QString kind = progressive ? QStringLiteral("progressive") : QStringLiteral("baseline");
            const qsizetype data = lastScanData(whole);
            QVERIFY(data > 0);
            QTest::addRow("%s, cut in the header", qPrintable(kind)) << whole.left(100) << "cut off";
            QTest::addRow("%s, cut in the last scan", qPrintable(kind))
                << whole.left((data + whole.size()) / 2) << "cut off";
            QTest::addRow("%s, no end marker", qPrintable(kind)) << whole.left(whole.size() - 2) << "cut off";
            QTest::addRow("%s, bytes before the end marker", qPrintable(kind))
                << whole.left(whole.size() - 2) + QByteArray(7, '\x55') + "\xff\xd9" << "extraneous";
        }
        QTest::newRow("CMYK, cut in the middle") << cmykJpeg(64, 64, 90).chopped(700) << "cut off";
        // Too short for our decoder to take: Qt's reader gets it and cannot read its header.
        QTest::newRow("start-of-image marker alone") << QByteArray("\xff\xd8", 2) << "cannot be read";
    }
    void cutOffAndDamagedJpegsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const TownReadResult result = readBytes(bytes);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    }

    // Damaged Exif segments: what they claim is checked against the segment, and the picture
    // opens as stored (or, when the segment runs past the file, is refused as cut off).
    void damagedExifLeavesThePictureAsStored_data()
    {
        QTest::addColumn<QByteArray>("exif");
        QTest::addColumn<int>("lengthOverride");
        QTest::addColumn<QString>("refusal"); // empty: opens as stored
        const QByteArray six = orientationEntry(6);
        QTest::newRow("orientation 0") << exifData(orientationEntry(0)) << 0 << QString();
        QTest::newRow("orientation 9") << exifData(orientationEntry(9)) << 0 << QString();
        QTest::newRow("orientation 65535") << exifData(orientationEntry(65535)) << 0 << QString();
        QTest::newRow("orientation of type LONG") << exifData(exifEntry(0x0112, 4, 1, 6)) << 0 << QString();
        QTest::newRow("orientation with a huge count") << exifData(exifEntry(0x0112, 3, 0xffffffffu, 6)) << 0 << QString();
        QTest::newRow("entry count past the segment") << exifData(six, true, 0xffff) << 0 << QString();
        QTest::newRow("directory past the end") << exifData(six, true, -1, 0xfffffff0u) << 0 << QString();
        QTest::newRow("directory at the segment's last byte")
            << exifData(six, true, -1, quint32(exifData(six).size() - 6 - 1)) << 0 << QString();
        QTest::newRow("next directory loops back, no orientation")
            << exifData(exifEntry(0x010f, 2, 1, 0), true, -1, 8, 8) << 0 << QString();
        QTest::newRow("not 42") << exifData(six).replace(8, 2, QByteArray("\0\x2b", 2)) << 0 << QString();
        QTest::newRow("neither byte order") << exifData(six).replace(6, 2, "XX") << 0 << QString();
        QTest::newRow("header cut short") << QByteArray("Exif\0\0MM", 8) << 0 << QString();
        QTest::newRow("not Exif") << QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34) << 0 << QString();
        QTest::newRow("segment length past the file") << exifData(six) << 0xfff0 << QStringLiteral("cut off");
    }
    void damagedExifLeavesThePictureAsStored()
    {
        QFETCH(QByteArray, exif);
        QFETCH(int, lengthOverride);
        QFETCH(QString, refusal);
        const QByteArray plain = townJpeg(false);
        const TownReadResult read = readBytes(withApp1(plain, exif, lengthOverride));
        if (!refusal.isEmpty()) {
            QVERIFY(!read.ok());
            QVERIFY2(read.error.contains(refusal), qPrintable(read.error));
            return;
        }
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(largestChannelDifference(*read.image, qtRead(plain)), 0);
    }

    void jpegPixelsAreQtsPixels_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("baseline, 4:2:0") << townJpeg(false) << 0;
        QTest::newRow("progressive") << townJpeg(true) << 0;
        QTest::newRow("grey") << qtPicture(townPicture(33, 70, 5).convertToFormat(QImage::Format_Grayscale8), "jpeg", 80)
                              << 0;
        QTest::newRow("CMYK") << cmykJpeg(41, 29, 90) << 0;
    }
    void jpegPixelsAreQtsPixels()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, tolerance);
        const QImage qt = qtRead(bytes);
        QVERIFY(!qt.isNull());
        const TownReadResult ours = readBytes(bytes);
        QVERIFY2(ours.ok(), qPrintable(ours.error));
        QCOMPARE(ours.image->format(), QImage::Format_RGB32);
        const int difference = largestChannelDifference(*ours.image, qt);
        QVERIFY2(difference >= 0 && difference <= tolerance, qPrintable(QString::number(difference)));
        for (int y = 0; y < ours.image->height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(ours.image->constScanLine(y));
            for (int x = 0; x < ours.image->width(); ++x)
                QCOMPARE(qAlpha(row[x]), 255);
        }
    }

    // Every scan walks the whole picture again; a valid file may have only so many of them.
    void filesOfEndlessScansAreRefused()
    {
        const QByteArray fewer = manyScanJpeg(24, 16, jpeg::kMaxScans - 100);
        const QByteArray more = manyScanJpeg(24, 16, jpeg::kMaxScans + 100);
        QVERIFY(!qtRead(more).isNull()); // a file any reader opens
        const TownReadResult opened = readBytes(fewer);
        QVERIFY2(opened.ok(), qPrintable(opened.error));
        const TownReadResult refused = readBytes(more);
        QVERIFY(!refused.ok());
        QVERIFY2(refused.error.contains(QStringLiteral("scans")), qPrintable(refused.error));
    }
};

QTEST_GUILESS_MAIN(TestHostilePictures)
#include "test_hostile_pictures.moc"
