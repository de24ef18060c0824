// Reading a town through the watched device: every format's reader reports progress that rises
// to the end of the file, and stops with an error soon after a cancel, whatever its reads look
// like (our BMP reader row by row or in two bands at offsets, libpng, libjpeg, Qt's readers).
#include "core/files/bmp/bmp_writer.h"
#include "core/files/read_watch.h"
#include "town/files/town_reader.h"
#include "core/files/watched_device.h"
#include "support/core/picture_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace burgolan;
using namespace burgolan::testing;

namespace {

// A town file that cancels the read once `cancelAt` of its bytes have gone through the device
// (as a user's Cancel arriving mid-read), and notes the progress the watch shows at every read.
class CancellingFile : public QFile {
public:
    CancellingFile(const QString& path, ReadWatch& watch, qint64 cancelAt)
        : QFile(path), watch_(watch), cancelAt_(cancelAt)
    {
    }
    std::vector<int> progress;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 got = QFile::readData(data, maxSize);
        if (cancelAt_ >= 0 && pos() + qMax<qint64>(got, 0) >= cancelAt_)
            watch_.cancel();
        progress.push_back(watch_.done(1000));
        return got;
    }

private:
    ReadWatch& watch_;
    qint64 cancelAt_;
};

// Writes `picture` to `path` in `format`; false when it cannot.
bool writePicture(const QString& path, const QImage& picture, const QByteArray& format)
{
    if (format == "BMP")
        return writeTownFile(path, picture, nullptr);
    return picture.save(path, format.constData(), format == "JPEG" ? 95 : -1);
}

} // namespace

class TestWatchedDevice : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // Big enough that every reader needs many reads: a cancel at half the file lands mid-picture.
    // The two-band BMP reader reads its rows at offsets, past the device: its cancel comes after
    // the header, the one read that goes through the device.
    void readers_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("cancelAtHalf");
        QTest::newRow("BMP, row by row") << QByteArray("BMP") << QSize(1900, 1800) << true;
        QTest::newRow("BMP, two bands at offsets") << QByteArray("BMP") << QSize(2200, 2048) << false;
        QTest::newRow("PNG") << QByteArray("PNG") << QSize(700, 600) << true;
        QTest::newRow("JPEG") << QByteArray("JPEG") << QSize(900, 800) << true;
        QTest::newRow("PPM, Qt's reader") << QByteArray("PPM") << QSize(900, 800) << true;
    }

    void progressRisesToTheEnd_data() { readers_data(); }
    void progressRisesToTheEnd()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        const QString path = dir_.filePath(QStringLiteral("rises.") + QString::fromLatin1(format).toLower());
        const QImage picture = randomPicture(size.width(), size.height(), QImage::Format_RGB32, 31);
        QVERIFY(writePicture(path, picture, format));
        ReadWatch watch;
        CancellingFile file(path, watch, -1);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

        const TownReadResult read = readTownImage(file, watch);

        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.image->size(), size);
        if (format != "JPEG")
            QVERIFY(sameColours(*read.image, picture));
        QVERIFY(std::is_sorted(file.progress.begin(), file.progress.end()));
        QCOMPARE(watch.done(1000), 1000);
        QVERIFY(!file.progress.empty() && file.progress.front() < 1000);
    }

    void cancelStopsTheReader_data() { readers_data(); }
    void cancelStopsTheReader()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(bool, cancelAtHalf);
        const QString path = dir_.filePath(QStringLiteral("stops.") + QString::fromLatin1(format).toLower());
        QVERIFY(writePicture(path, randomPicture(size.width(), size.height(), QImage::Format_RGB32, 32), format));
        const qint64 fileSize = QFileInfo(path).size();
        ReadWatch watch;
        CancellingFile file(path, watch, cancelAtHalf ? fileSize / 2 : 1);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

        const TownReadResult read = readTownImage(file, watch);

        QVERIFY(!read.ok());
        QVERIFY(!read.error.isEmpty());
        QVERIFY(watch.cancelled());
        // Nothing went through after the cancel: the rest of the file was never read.
        QVERIFY2(watch.bytesRead() < fileSize, qPrintable(QStringLiteral("%1 of %2").arg(watch.bytesRead()).arg(fileSize)));
    }

    // Cancelled before a byte was read: the file is not read at all, and no picture comes back.
    void cancelledBeforeTheStartReadsNothing()
    {
        const QString path = dir_.filePath(QStringLiteral("early.bmp"));
        QVERIFY(writeTownFile(path, randomPicture(40, 30, QImage::Format_RGB32, 33), nullptr));
        ReadWatch watch;
        watch.cancel();
        const TownReadResult read = readTownFile(path, watch);
        QVERIFY(!read.ok());
        QCOMPARE(watch.bytesRead(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWatchedDevice)
#include "test_watched_device.moc"
