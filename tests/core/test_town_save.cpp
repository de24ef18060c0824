// Saving a town: a save that fails keeps the old file byte for byte and says why; a save that
// works replaces it.
#include "town/files/town_reader.h"
#include "core/files/bmp/bmp_writer.h"
#include "core/files/bmp/save_file.h"
#include "core/files/bmp/writeback_device.h"
#include "support/core/file_size_limit.h"
#include "support/core/picture_files.h"
#include "support/core/small_disk.h"

#include <QBuffer>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

using namespace burgolan;
using namespace burgolan::testing;

class TestTownSave : public QObject {
    Q_OBJECT

private slots:
    void failedSaveKeepsTheOldFile();
    void saveIntoAMissingFolderFailsWithAReason_data();
    void saveIntoAMissingFolderFailsWithAReason();
    void saveReplacesTheOldFile();
    void saveOntoAFullOrReadOnlyDiskKeepsTheOldFile_data();
    void saveOntoAFullOrReadOnlyDiskKeepsTheOldFile();
    void killedSaveKeepsTheOldFile();
    void writebackPassesEveryByteThrough();

private:
    QTemporaryDir dir_;
};

// Runs as root in CI, so permissions cannot make the save fail; a file size limit does, in the
// middle of the pixel rows, the way a full disk would.
void TestTownSave::failedSaveKeepsTheOldFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("town.bmp");
    const QImage old = randomPicture(20, 20, QImage::Format_RGB32, 1);
    QVERIFY(writeTownFile(path, old, nullptr));
    const QByteArray oldBytes = fileBytes(path);

    QString error;
    bool saved = true;
    {
        const FileSizeLimit limit(64 * 1024);
        saved = writeTownFile(path, randomPicture(300, 300, QImage::Format_RGB32, 2), &error);
    }
    QVERIFY(!saved);
    QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error)); // the real reason
    QCOMPARE(fileBytes(path), oldBytes);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"town.bmp"});
}

void TestTownSave::saveIntoAMissingFolderFailsWithAReason_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("folder does not exist") << "no such folder/town.bmp";
    QTest::newRow("folder is a file") << "plain file/town.bmp";
    QTest::newRow("path is a folder") << "a folder";
}

void TestTownSave::saveIntoAMissingFolderFailsWithAReason()
{
    QFETCH(QString, relative);
    QTemporaryDir folder;
    QVERIFY(writeBytes(folder.filePath("plain file"), "not a folder"));
    QVERIFY(QDir(folder.path()).mkdir("a folder"));
    QString error;
    QVERIFY(!writeTownFile(folder.filePath(relative), randomPicture(4, 4, QImage::Format_RGB32, 3), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(fileBytes(folder.filePath("plain file")), QByteArray("not a folder"));
    QVERIFY(QFileInfo(folder.filePath("a folder")).isDir());
}

void TestTownSave::saveReplacesTheOldFile()
{
    const QString path = dir_.filePath("replaced.bmp");
    QVERIFY(writeBytes(path, QByteArray(100000, 'x')));
    const QImage town = randomPicture(9, 4, QImage::Format_RGB32, 4);
    QVERIFY(writeTownFile(path, town, nullptr));
    QCOMPARE(QFileInfo(path).size(), townFileBytes(9, 4));
    const TownReadResult result = readTownFile(path);
    QVERIFY(result.ok());
    QVERIFY(sameColours(*result.image, town));
}

void TestTownSave::saveOntoAFullOrReadOnlyDiskKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << false << QString::fromLocal8Bit(std::strerror(ENOSPC));
    QTest::newRow("read-only disk") << true << QStringLiteral("not writable");
}

void TestTownSave::saveOntoAFullOrReadOnlyDiskKeepsTheOldFile()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    SmallDisk disk(folder.path(), 2 << 20);
    if (!disk.ok())
        QSKIP("mounting a small disk needs root");
    const QString path = folder.filePath("town.bmp");
    QVERIFY(writeTownFile(path, randomPicture(400, 300, QImage::Format_RGB32, 6), nullptr));
    const QByteArray oldBytes = fileBytes(path);
    if (readOnly)
        QVERIFY(disk.makeReadOnly());

    QString error;
    QVERIFY(!writeTownFile(path, randomPicture(900, 700, QImage::Format_RGB32, 7), &error)); // 1.9 MB
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(fileBytes(path), oldBytes);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"town.bmp"});
}

// A save whose process dies part way (here: killed while the save waits after its first
// megabytes) leaves the old file as it was.
void TestTownSave::killedSaveKeepsTheOldFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("town.bmp");
    QVERIFY(writeTownFile(path, randomPicture(30, 20, QImage::Format_RGB32, 8), nullptr));
    const QByteArray oldBytes = fileBytes(path);
    const QImage town = randomPicture(2000, 1500, QImage::Format_RGB32, 9);
    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    QVERIFY(writeTownImage(bmp, town, nullptr));

    int ready[2];
    QCOMPARE(pipe(ready), 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        close(ready[0]);
        saveFileAtomically(
            path,
            [&](QIODevice& device, QString*) {
                device.write(bmp.data().constData(), bmp.data().size() / 2); // past the first writeback
                const char byte = 1;
                if (write(ready[1], &byte, 1) == 1)
                    pause(); // killed here
                return false;
            },
            nullptr);
        _exit(1);
    }
    close(ready[1]);
    char byte = 0;
    const bool wrote = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    QVERIFY(wrote);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(fileBytes(path), oldBytes);
}

// Bytes written through the writeback device reach the file unchanged, and writeback was
// started for every whole interval; a save larger than the default interval equals the bytes
// written to memory.
void TestTownSave::writebackPassesEveryByteThrough()
{
    QTemporaryDir folder;
    QByteArray bytes(5 * 1024 * 1024 + 777, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131) >> 3);
    {
        QFile file(folder.filePath("plain"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        WritebackDevice device(file, 1 << 20);
        for (qsizetype at = 0; at < bytes.size();) {
            const qsizetype piece = std::min<qsizetype>(bytes.size() - at, 300001);
            QCOMPARE(device.write(bytes.constData() + at, piece), qint64(piece));
            at += piece;
        }
        QCOMPARE(device.startedBytes(), qint64(5) << 20);
    }
    QCOMPARE(fileBytes(folder.filePath("plain")), bytes);

    const QImage town = randomPicture(2000, 1500, QImage::Format_RGB32, 10); // 9 MB of BMP
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    QVERIFY(writeTownImage(expected, town, nullptr));
    QVERIFY(expected.size() > WritebackDevice::kDefaultInterval);
    QVERIFY(writeTownFile(folder.filePath("town.bmp"), town, nullptr));
    QCOMPARE(fileBytes(folder.filePath("town.bmp")), expected.data());
}

QTEST_GUILESS_MAIN(TestTownSave)
#include "test_town_save.moc"
