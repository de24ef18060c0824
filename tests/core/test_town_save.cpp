// Saving a town: a save that fails keeps the old file byte for byte and says why; a save that
// works replaces it.
#include "core/bmp/bmp_reader.h"
#include "core/bmp/bmp_writer.h"
#include "support/core/file_size_limit.h"
#include "support/core/picture_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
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

QTEST_GUILESS_MAIN(TestTownSave)
#include "test_town_save.moc"
