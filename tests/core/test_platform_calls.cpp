// The system calls behind src/platform/platform_*, as the program relies on them, in whichever
// build this is: the fast paths of this system or, built with BURGOLAN_PORTABLE, the fallbacks
// of Qt and the standard library. Both must keep the same promises.
#include "platform/platform_fd_path.h"
#include "platform/platform_links.h"
#include "platform/platform_memory.h"
#include "platform/platform_plain_file.h"
#include "platform/platform_writeback.h"
#include "support/core/picture_files.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>

using namespace burgolan;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class TestPlatformCalls : public QObject {
    Q_OBJECT

private slots:
    // The journal keeps its base picture this way: a save over the picture's name (a new file
    // renamed over it) and its removal leave the kept one as it was.
    void keptContentsOutliveASaveOverAndTheRemoval()
    {
        QTemporaryDir folder;
        const QString original = folder.filePath("town.bmp");
        const QString kept = folder.filePath("base");
        QVERIFY(testing::writeBytes(original, "as it was read"));
        QVERIFY(keepSameContents(original, kept));
        QSaveFile save(original);
        QVERIFY(save.open(QIODevice::WriteOnly));
        save.write("saved over");
        QVERIFY(save.commit());
        QCOMPARE(contentsOf(kept), QByteArray("as it was read"));
        QVERIFY(QFile::remove(original));
        QCOMPARE(contentsOf(kept), QByteArray("as it was read"));
        QVERIFY(!keepSameContents(folder.filePath("gone"), folder.filePath("base of nothing")));
    }

    void writingWithoutFollowing_data()
    {
        QTest::addColumn<QString>("before"); // what stands at the name: "", "file" or "link"
        QTest::addColumn<bool>("truncate");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QByteArray>("after"); // the file's bytes once "+" is written at its start
        QTest::newRow("new file") << "" << false << true << QByteArray("+");
        QTest::newRow("kept") << "file" << false << true << QByteArray("+ld bytes");
        QTest::newRow("emptied") << "file" << true << true << QByteArray("+");
        QTest::newRow("link at the name") << "link" << true << false << QByteArray("old bytes");
    }
    // The journal's own file: never written through a link someone put at its name, and
    // readable by its owner alone.
    void writingWithoutFollowing()
    {
        QFETCH(QString, before);
        QFETCH(bool, truncate);
        QFETCH(bool, opens);
        QFETCH(QByteArray, after);
        QTemporaryDir folder;
        const QString elsewhere = folder.filePath("elsewhere");
        const QString path = folder.filePath("journal");
        if (before == "file") {
            QVERIFY(testing::writeBytes(path, "old bytes"));
        } else if (before == "link") {
            QVERIFY(testing::writeBytes(elsewhere, "old bytes"));
            QVERIFY(QFile::link(elsewhere, path));
        }
        QFile file;
        QString why;
        QCOMPARE(openForWritingWithoutFollowing(file, path, truncate, why), opens);
        if (!opens) {
            QVERIFY(!why.isEmpty());
            QCOMPARE(contentsOf(elsewhere), after);
            return;
        }
        QCOMPARE(file.write("+"), qint64(1));
        QVERIFY(flushToDisk(file));
        file.close();
        QCOMPARE(contentsOf(path), after);
        if (before.isEmpty())
            QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A command-line town is read through the path this gives for as long as it is held.
    void aFileOpenedByNameReadsAsItself()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("town.bmp");
        QVERIFY(testing::writeBytes(path, "the town's bytes"));
        FileOpenedByName named;
        QString why;
        QVERIFY2(named.open(QFile::encodeName(path), why), qPrintable(why));
        QCOMPARE(contentsOf(named.readablePath()), QByteArray("the town's bytes"));
        FileOpenedByName missing;
        QVERIFY(!missing.open(QFile::encodeName(folder.filePath("missing.bmp")), why));
        QVERIFY(!why.isEmpty());
        QVERIFY(missing.readablePath().isEmpty());
    }

    void pixelBlocksAreAlignedAndZero_data()
    {
        QTest::addColumn<bool>("hugePages");
        QTest::newRow("huge pages asked for") << true;
        QTest::newRow("small pages") << false;
    }
    // A town's pixels read as zero until written, and start on a huge-page boundary.
    void pixelBlocksAreAlignedAndZero()
    {
        QFETCH(bool, hugePages);
        constexpr std::size_t kLength = 3 * kPixelBlockAlignment;
        const PixelBlock block = allocatePixelBlock(kLength, hugePages);
        QVERIFY(block.pixels);
        QCOMPARE(block.length, kLength);
        QCOMPARE(reinterpret_cast<std::uintptr_t>(block.pixels) % kPixelBlockAlignment, std::uintptr_t(0));
        const auto* bytes = static_cast<const unsigned char*>(block.pixels);
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < kLength; i += 509)
            nonZero += bytes[i] != 0;
        nonZero += bytes[kLength - 1] != 0;
        static_cast<unsigned char*>(block.pixels)[kLength - 1] = 7; // all of it is writable
        freePixelBlock(block);
        QCOMPARE(nonZero, std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestPlatformCalls)
#include "test_platform_calls.moc"
