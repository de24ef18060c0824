// Saving a town in the format its file name names: each format's own signature and pixels
// (exact, or close for JPEG), names no writer knows refused before anything is written, and a
// save that fails part way leaving the old file byte for byte.
#include "town/files/town_reader.h"
#include "core/files/town_format.h"
#include "town/files/town_writer.h"
#include "support/core/file_size_limit.h"
#include "support/core/picture_files.h"
#include "support/core/small_disk.h"

#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>

using namespace burgolan;
using namespace burgolan::testing;

namespace {

bool webpWritable()
{
    return QImageWriter::supportedImageFormats().contains("webp");
}

bool isWebP(const QByteArray& bytes)
{
    return bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
}

} // namespace

class TestTownFormats : public QObject {
    Q_OBJECT

private slots:
    void savesTheFormatItsNameNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<int>("tolerance"); // largest channel difference read back (JPEG: at sharp colour edges)
        QTest::newRow("bmp") << "town.bmp" << QByteArray("BM") << 0;
        QTest::newRow("png") << "town.png" << QByteArray("\x89PNG\r\n\x1a\n", 8) << 0;
        QTest::newRow("PNG in capitals") << "TOWN.PNG" << QByteArray("\x89PNG\r\n\x1a\n", 8) << 0;
        QTest::newRow("jpg") << "town.jpg" << QByteArray("\xff\xd8\xff", 3) << 96;
        QTest::newRow("jpeg") << "town.Jpeg" << QByteArray("\xff\xd8\xff", 3) << 96;
        QTest::newRow("webp") << "town.webp" << QByteArray("RIFF") << 0;
    }
    void savesTheFormatItsNameNames()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, signature);
        QFETCH(int, tolerance);
        if (name.endsWith(QStringLiteral(".webp")) && !webpWritable())
            QSKIP("Qt's WebP plugin is not installed");
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        const QImage town = townPicture(120, 90, 1);
        QString error;
        QVERIFY2(saveTownFile(path, town, &error), qPrintable(error));
        const QByteArray bytes = fileBytes(path);
        QVERIFY(bytes.startsWith(signature));
        if (signature == "RIFF")
            QVERIFY(isWebP(bytes));
        const TownReadResult read = readTownFile(path);
        QVERIFY2(read.ok(), qPrintable(read.error));
        const int difference = largestChannelDifference(*read.image, town);
        QVERIFY2(difference >= 0 && difference <= tolerance, qPrintable(QString::number(difference)));
        if (tolerance > 0) // JPEG: close, and not by accident lossless
            QVERIFY(difference > 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // JPEG at quality 92 keeps a drawn town's colours close on average, not only within bounds.
    void jpegKeepsADrawnTownClose()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("town.jpg"));
        const QImage town = townPicture(200, 150, 2);
        QVERIFY(saveTownFile(path, town, nullptr));
        const TownReadResult read = readTownFile(path);
        QVERIFY(read.ok());
        qint64 total = 0;
        for (int y = 0; y < town.height(); ++y)
            for (int x = 0; x < town.width(); ++x) {
                const QRgb a = town.pixel(x, y), b = read.image->pixel(x, y);
                total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        const double meanPerChannel = double(total) / (3.0 * town.width() * town.height());
        QVERIFY2(meanPerChannel < 2.0, qPrintable(QString::number(meanPerChannel)));
    }

    void refusesNamesNoWriterKnows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mentioned");
        QTest::newRow("gif") << "town.gif" << ".gif";
        QTest::newRow("text") << "town.txt" << ".txt";
        QTest::newRow("png, then another extension") << "town.png.old" << ".old";
        QTest::newRow("no extension") << "town" << "no extension";
    }
    void refusesNamesNoWriterKnows()
    {
        QFETCH(QString, name);
        QFETCH(QString, mentioned);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        QVERIFY(writeBytes(path, "the old file"));
        QString error;
        QVERIFY(!saveTownFile(path, townPicture(10, 10, 3), &error));
        QVERIFY2(error.contains(mentioned), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral(".png")) && error.contains(QStringLiteral(".bmp")), qPrintable(error));
        QCOMPARE(fileBytes(path), QByteArray("the old file"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // Runs as root in CI, so permissions cannot make a save fail; a file size limit does, part way
    // through, and so does a small disk that fills up. Every writer passes the system's reason on.
    // (BMP: test_town_save.)
    void failedSaveKeepsTheOldFileAndSaysWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fullDisk"); // else a file size limit
        for (const char* name : {"town.png", "town.jpg", "town.webp"}) {
            QTest::addRow("%s, size limit", name) << name << false;
            QTest::addRow("%s, full disk", name) << name << true;
        }
    }
    void failedSaveKeepsTheOldFileAndSaysWhy()
    {
        QFETCH(QString, name);
        QFETCH(bool, fullDisk);
        if (name.endsWith(QStringLiteral(".webp")) && !webpWritable())
            QSKIP("Qt's WebP plugin is not installed");
        QTemporaryDir folder;
        std::optional<SmallDisk> disk;
        if (fullDisk) {
            disk.emplace(folder.path(), 256 * 1024);
            if (!disk->ok())
                QSKIP("mounting a small disk needs root");
        }
        const QString path = folder.filePath(name);
        QVERIFY(saveTownFile(path, townPicture(20, 20, 4), nullptr));
        const QByteArray oldBytes = fileBytes(path);
        QString error;
        bool saved = true;
        const QImage town = randomPicture(600, 600, QImage::Format_RGB32, 5); // 300 KB and more in every format
        if (fullDisk) {
            saved = saveTownFile(path, town, &error);
        } else {
            const FileSizeLimit limit(16 * 1024);
            saved = saveTownFile(path, town, &error);
        }
        QVERIFY(!saved);
        const QString reason = QString::fromLocal8Bit(std::strerror(fullDisk ? ENOSPC : EFBIG));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(fileBytes(path), oldBytes);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    void webpRefusesTownsPastItsSides()
    {
        if (!webpWritable())
            QSKIP("Qt's WebP plugin is not installed");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("wide.webp"));
        QImage town(kMaxWebPSide + 1, 2, QImage::Format_RGB32);
        town.fill(Qt::white);
        QString error;
        QVERIFY(!saveTownFile(path, town, &error));
        QVERIFY2(error.contains(QStringLiteral("16383")), qPrintable(error));
        QVERIFY(!QFileInfo::exists(path));
    }

    // What the dialogs offer: the writable formats in order, with WebP only where it writes.
    void writableFormatsFollowTheWriters()
    {
        const std::vector<WritableFormat> formats = writableFormats();
        QVERIFY(formats.size() >= 4);
        QCOMPARE(formats[0].suffixes, QStringList{"ora"});
        QCOMPARE(formats[1].suffixes, QStringList{"bmp"});
        QCOMPARE(formats[2].suffixes, QStringList{"png"});
        QCOMPARE(formats[3].suffixes, (QStringList{"jpg", "jpeg"}));
        QCOMPARE(formats.size(), std::size_t(webpWritable() ? 5 : 4));
        QCOMPARE(writableFormatFor(QStringLiteral("/a.b/Town.WEBP")).has_value(), webpWritable());
        QVERIFY(!writableFormatFor(QStringLiteral("/a.png/town")));
        const QStringList readable = readableSuffixes();
        QCOMPARE(readable.mid(0, 3), (QStringList{"bmp", "png", "ora"}));
        for (const char* suffix : {"jpg", "jpeg", "gif"})
            QVERIFY2(readable.contains(QString::fromLatin1(suffix)), suffix);
    }
};

QTEST_GUILESS_MAIN(TestTownFormats)
#include "test_town_formats.moc"
