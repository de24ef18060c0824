// A picture whose Exif segment (or, for formats Qt reads, whose reader) says it is stored turned
// or mirrored opens upright. Damaged Exif segments are in the hostile pictures' table.
#include "town/files/town_reader.h"
#include "support/core/exif_bytes.h"
#include "support/core/picture_claims_bytes.h"
#include "support/core/picture_files.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTest>
#include <QTransform>

using namespace burgolan;
using namespace burgolan::testing;

namespace {

TownReadResult readBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readTownImage(buffer);
}

// Wider than tall, with a different colour in each corner region: every turn and mirror differs.
QByteArray storedJpeg()
{
    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 48; ++x) {
            if (x < 16 && y < 16)
                picture.setPixel(x, y, qRgb(220, 30, 30));
            else if (x >= 32 && y < 16)
                picture.setPixel(x, y, qRgb(30, 200, 40));
            else if (x < 16)
                picture.setPixel(x, y, qRgb(30, 40, 210));
        }
    }
    return qtPicture(picture, "jpeg", 95);
}

QImage storedPixels(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The upright picture EXIF's orientation tag asks for, made with QImage's own turns and mirrors.
QImage upright(const QImage& stored, int orientation)
{
    const QImage quarter = stored.transformed(QTransform().rotate(90));
    switch (orientation) {
    case 2: return stored.mirrored(true, false);
    case 3: return stored.mirrored(true, true);
    case 4: return stored.mirrored(false, true);
    case 5: return quarter.mirrored(true, false);
    case 6: return quarter;
    case 7: return quarter.mirrored(false, true);
    case 8: return stored.transformed(QTransform().rotate(270));
    default: return stored;
    }
}

} // namespace

class TestExifOrientation : public QObject {
    Q_OBJECT

private slots:
    void everyOrientationOpensUpright_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("bigEndian");
        for (int orientation = 1; orientation <= 8; ++orientation)
            for (const bool big : {true, false})
                QTest::addRow("%d, %s", orientation, big ? "big-endian" : "little-endian") << orientation << big;
    }
    void everyOrientationOpensUpright()
    {
        QFETCH(int, orientation);
        QFETCH(bool, bigEndian);
        const QByteArray plain = storedJpeg();
        // A tag before the orientation too, so that the directory is walked.
        const QByteArray entries = exifEntry(0x010f, 2, 1, 0x4100, bigEndian) + orientationEntry(quint16(orientation), bigEndian);
        const TownReadResult read = readBytes(withApp1(plain, exifData(entries, bigEndian)));
        QVERIFY2(read.ok(), qPrintable(read.error));
        const QImage expected = upright(storedPixels(plain), orientation);
        QCOMPARE(read.image->size(), expected.size());
        QCOMPARE(largestChannelDifference(*read.image, expected), 0);
    }

    // Formats Qt reads say their orientation through QImageReader: a TIFF stored turned, read
    // into the town as it is copied in.
    void qtReadPictureOpensUpright_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("transformation");
        QTest::newRow("mirrored") << 2 << int(QImageIOHandler::TransformationMirror);
        QTest::newRow("half turn") << 3 << int(QImageIOHandler::TransformationRotate180);
        QTest::newRow("main diagonal") << 5 << int(QImageIOHandler::TransformationFlipAndRotate90);
        QTest::newRow("quarter clockwise") << 6 << int(QImageIOHandler::TransformationRotate90);
        QTest::newRow("other diagonal") << 7 << int(QImageIOHandler::TransformationMirrorAndRotate90);
        QTest::newRow("quarter anticlockwise") << 8 << int(QImageIOHandler::TransformationRotate270);
    }
    void qtReadPictureOpensUpright()
    {
        QFETCH(int, orientation);
        QFETCH(int, transformation);
        const QImage stored = townPicture(45, 27, 3);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "tiff");
        writer.setTransformation(QImageIOHandler::Transformations(transformation));
        QVERIFY(writer.write(stored));
        buffer.close();
        const TownReadResult read = readBytes(bytes);
        QVERIFY2(read.ok(), qPrintable(read.error));
        const QImage expected = upright(stored, orientation);
        QCOMPARE(read.image->size(), expected.size());
        QCOMPARE(largestChannelDifference(*read.image, expected), 0);
    }

    // A CMYK picture takes the other row path of the decoder.
    void cmykPictureTurns()
    {
        const QByteArray plain = cmykJpeg(41, 29, 90);
        const TownReadResult read = readBytes(withApp1(plain, exifData(orientationEntry(6))));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(largestChannelDifference(*read.image, upright(storedPixels(plain), 6)), 0);
    }
};

QTEST_GUILESS_MAIN(TestExifOrientation)
#include "test_exif_orientation.moc"
