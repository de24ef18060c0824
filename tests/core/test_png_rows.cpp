// The PNG reader's own rows (8-bit RGB and RGBA, inflated on one thread and unfiltered on
// another) against libpng reading the same files row by row: the same pixels for every filter,
// width and kind of picture, on two threads and on one, and the same refusals of damaged files.
#include "core/files/png/png_decoder.h"
#include "core/files/png/png_encoder.h"
#include "support/core/libpng_files.h"
#include "support/core/picture_files.h"
#include "support/core/png_bytes.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

#include <vector>

using namespace burgolan;
using namespace burgolan::testing;
using png::RowReader;

Q_DECLARE_METATYPE(RowReader)

namespace {

png::DecodeResult decoded(QByteArray bytes, RowReader reader)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return png::decodePng(buffer, bmp::kMaxTownPixels, reader);
}

const char* const kFilterNames[] = {"none", "sub", "up", "average", "paeth"};

// The chunk of the given type, and where its data starts.
qsizetype chunkData(const QByteArray& file, const char* type)
{
    const qsizetype at = file.indexOf(type);
    return at < 0 ? -1 : at + 4;
}

// Sets the CRC of the chunk whose data starts at dataAt to what its bytes now say.
void fixCrc(QByteArray& file, qsizetype dataAt)
{
    const quint32 length = qFromBigEndian<quint32>(file.constData() + dataAt - 8);
    const auto* typeAndData = reinterpret_cast<const Bytef*>(file.constData() + dataAt - 4);
    const quint32 crc = quint32(crc32(0, typeAndData, uInt(length + 4)));
    qToBigEndian(crc, file.data() + dataAt + length);
}

} // namespace

class TestPngRows : public QObject {
    Q_OBJECT

private slots:
    // Each filter on its own, at widths below the SIMD steps' sixteen bytes, at odd widths that
    // leave a tail, and over more rows than the ring between the threads holds.
    void everyKindReadsAsLibpngReadsIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        struct Type {
            const char* name;
            int colourType;
            std::vector<int> depths;
        };
        const Type types[] = {{"grey", 0, {1, 2, 4, 8, 16}},   {"grey+alpha", 4, {8, 16}}, {"RGB", 2, {8, 16}},
                              {"RGBA", 6, {8, 16}},             {"palette", 3, {1, 2, 4, 8}}};
        // Plain rows have SIMD steps of three or four bytes and sixteen-byte tails.
        const std::vector<int> plainWidths = {1, 3, 5, 17, 36};
        const std::vector<int> otherWidths = {7};
        quint32 seed = 1;
        for (const Type& type : types) {
            for (const int depth : type.depths) {
                const bool plain = depth == 8 && (type.colourType == 2 || type.colourType == 6);
                for (const bool interlaced : {false, true}) {
                    for (int filter = 0; filter < 5; ++filter) {
                        for (const int width : plain ? plainWidths : otherWidths) {
                            const LibpngKind kind{type.colourType, depth, interlaced, filter};
                            QTest::addRow("%s %d-bit%s, %s, %d wide", type.name, depth, interlaced ? " interlaced" : "",
                                          kFilterNames[filter], width)
                                << libpngFile(kind, width, 41, seed++);
                        }
                    }
                }
            }
        }
        QTest::newRow("RGB, paeth, 1000 x 300") << libpngFile({2, 8, false, 4}, 1000, 300, seed++);
        QTest::newRow("RGBA, average, 999 x 300") << libpngFile({6, 8, false, 3}, 999, 300, seed++);
    }
    void everyKindReadsAsLibpngReadsIt()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!bytes.isEmpty());
        const png::DecodeResult libpng = decoded(bytes, RowReader::Libpng);
        QVERIFY2(libpng.outcome == png::Outcome::Decoded, qPrintable(libpng.error));
        for (const RowReader reader : {RowReader::TwoThreads, RowReader::OneThread}) {
            const png::DecodeResult ours = decoded(bytes, reader);
            QVERIFY2(ours.outcome == png::Outcome::Decoded, qPrintable(ours.error));
            QCOMPARE(ours.image->format(), libpng.image->format());
            QVERIFY(*ours.image == *libpng.image);
        }
    }

    // A town as our writer saves it (strips joined into one stream) reads the same either way.
    void savedTownReadsTheSameOnOneAndTwoThreads()
    {
        const QImage town = texturedTownPicture(1500, 1800, 3);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(png::writePng(buffer, town, nullptr));
        for (const RowReader reader : {RowReader::TwoThreads, RowReader::OneThread, RowReader::Libpng}) {
            const png::DecodeResult result = decoded(bytes, reader);
            QVERIFY2(result.outcome == png::Outcome::Decoded, qPrintable(result.error));
            QVERIFY(sameColours(*result.image, town));
        }
    }

    // Damage in the image data or after it is found by every reader, with the same kind of
    // reason; none hands back a half-read picture.
    void damageIsRefusedByEveryReader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // a part of every reader's message
        const QByteArray good = libpngFile({2, 8, false, 4}, 300, 200, 99);
        const qsizetype idat = chunkData(good, "IDAT");
        QByteArray crc = good;
        crc[idat + 100] = char(crc[idat + 100] ^ 0x10);
        QByteArray inflate = good;
        inflate.replace(idat + 2, 40, QByteArray(40, '\xff'));
        fixCrc(inflate, idat);
        const QByteArray filter = pngFile(pngHeader(20, 30, 8, 6)
                                          + pngChunk("IDAT", zlibData(QByteArray(81, '\x01').repeated(29)
                                                                      + QByteArray(81, '\x05')))
                                          + pngChunk("IEND", {}));
        QTest::newRow("cut off in the image data") << good.left(idat + 500) << "ends";
        QTest::newRow("cut off before the end chunk") << good.left(good.size() - 6) << "ends";
        QTest::newRow("a byte of image data changed") << crc << "CRC";
        QTest::newRow("deflate data damaged, CRC fitting") << inflate << "invalid";
        QTest::newRow("filter type 5 in the last row") << filter << "filter";
        QTest::newRow("fewer rows than the header says")
            << pngFile(pngHeader(20, 300) + pngChunk("IDAT", zlibData(QByteArray(61, '\0').repeated(299)))
                       + pngChunk("IEND", {}))
            << "image data";
        QTest::newRow("end chunk's CRC wrong") << good.left(good.size() - 12) + pngChunk("IEND", {}, true) << "CRC";
        QTest::newRow("header again after the image data")
            << good.left(good.size() - 12) + good.mid(8, 25) + pngChunk("IEND", {}) << "IHDR";
    }
    void damageIsRefusedByEveryReader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        for (const RowReader reader : {RowReader::TwoThreads, RowReader::OneThread, RowReader::Libpng}) {
            const png::DecodeResult result = decoded(bytes, reader);
            QCOMPARE(result.outcome, png::Outcome::Refused);
            QVERIFY(!result.image);
            QVERIFY2(result.error.contains(reason, Qt::CaseInsensitive), qPrintable(result.error));
        }
    }
};

QTEST_GUILESS_MAIN(TestPngRows)
#include "test_png_rows.moc"
