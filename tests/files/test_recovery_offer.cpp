// At start-up frmRecover offers each town a run that did not end cleanly left unsaved: Recover
// brings it back into the window, unsaved, with its undo history, and its journal goes on;
// Later keeps it for the next start; Discard throws it away. A journal this program cannot read
// is offered without Recover. Two towns or more are offered in one frmRecoverList, read one at
// a time, with no journal held open while the list waits. Links, pipes and files where folders
// should be are never opened, locked or emptied, and a recovery folder that is itself a link or a
// file is left alone altogether.
#include "app/main_window.h"
#include "files/recover_list_window.h"
#include "files/recover_window.h"
#include "files/recovery_offer.h"
#include "support/core/random_edits.h"
#include "support/scripted_platform.h"
#include "support/core/picture_files.h"
#include "town/journal/journal_format.h"
#include "town/journal/journal_recovery.h"
#include "town/journal/town_journal.h"
#include "town/town_document.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// A journal left by a program that did not end: written by a town's journal, then copied to a
// folder of its own without the lock a living program holds. Returns the town as it stood.
QImage leaveJournal(const QString& recovery, quint32 seed, int actions)
{
    TownDocument document;
    QImage town(200, 150, QImage::Format_RGB32);
    town.fill(qRgb(240, 232, 212));
    document.replaceTown(town, {}, qRgb(240, 232, 212));
    journal::TownJournal journal(document, recovery);
    testing::RandomEdits edits(document, seed);
    for (int k = 0; k < actions; ++k) {
        edits.next();
        edits.perform();
    }
    journal.drain();
    const QString left = QDir(recovery).filePath(QStringLiteral("left-%1").arg(seed));
    QDir().mkpath(left);
    QFile::copy(QDir(journal.folder()).filePath(QLatin1String(journal::kJournalFile)),
                QDir(left).filePath(QLatin1String(journal::kJournalFile)));
    return document.image().copy();
}

int folders(const QString& recovery)
{
    return int(QDir(recovery).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// An empty recovery folder of this test's own: a link or file left at its name by a test that
// failed half way goes first (never what the link leads to).
QString freshRecoveryFolder()
{
    const QString recovery = recoveryFolder();
    const QFileInfo info(recovery);
    if (info.isSymLink() || info.isFile())
        QFile::remove(recovery);
    QDir(recovery).removeRecursively();
    return recovery;
}

// `count` journals of the same town in folders of their own; returns the town.
QImage leaveJournals(const QString& recovery, int count)
{
    const QImage town = leaveJournal(recovery, 7, 30);
    const QString first = QDir(recovery).filePath(QStringLiteral("left-7"));
    for (int k = 1; k < count; ++k) {
        const QString copy = QDir(recovery).filePath(QStringLiteral("copy-%1").arg(k));
        QDir().mkpath(copy);
        QFile::copy(QDir(first).filePath(QLatin1String(journal::kJournalFile)),
                    QDir(copy).filePath(QLatin1String(journal::kJournalFile)));
    }
    return town;
}

// Everything below `path`, links not followed: each entry's name, kind and bytes.
QStringList treeBelow(const QString& path)
{
    QStringList tree;
    QDirIterator entries(path, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        const QFileInfo info = entries.fileInfo();
        struct stat status {};
        ::lstat(QFile::encodeName(entry).constData(), &status);
        QString kind = S_ISLNK(status.st_mode) ? QStringLiteral("link to ") + info.symLinkTarget()
                       : S_ISDIR(status.st_mode) ? QStringLiteral("folder")
                       : S_ISFIFO(status.st_mode) ? QStringLiteral("pipe")
                                                  : QStringLiteral("file ") + QString::fromLatin1(testing::fileBytes(entry).toHex());
        tree << QDir(path).relativeFilePath(entry) + QLatin1String(": ") + kind;
    }
    tree.sort();
    return tree;
}

// `path` itself (links not followed) and, for a plain folder, everything below it.
QStringList described(const QString& path)
{
    const QFileInfo info(path);
    QStringList tree{info.isSymLink() ? QStringLiteral("link to ") + info.symLinkTarget()
                     : info.isDir()   ? QStringLiteral("folder")
                     : info.isFile()  ? QStringLiteral("file ") + QString::fromLatin1(testing::fileBytes(path).toHex())
                                      : QStringLiteral("other")};
    if (info.isDir() && !info.isSymLink())
        tree += treeBelow(path);
    return tree;
}

// The file descriptors this process holds.
int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// Every journal folder below `recovery` can be locked: none is held.
bool noneHeld(const QString& recovery)
{
    for (const QString& name : QDir(recovery).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!journal::lockLeftJournal(QDir(recovery).filePath(name)))
            return false;
    return true;
}

} // namespace

class TestRecoveryOffer : public QObject {
    Q_OBJECT
private slots:
    void eachChoiceDoesWhatItSays_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("Recover") << int(RecoverWindow::Recover);
        QTest::newRow("Later") << int(RecoverWindow::Later);
        QTest::newRow("Discard") << int(RecoverWindow::Discard);
    }

    void eachChoiceDoesWhatItSays()
    {
        QFETCH(int, choice);
        freshRecoveryFolder();
        const QImage left = leaveJournal(recoveryFolder(), 41, 60);
        QCOMPARE(folders(recoveryFolder()), 1);

        ScopedScriptedPlatform scripted;
        QString offered;
        bool recoverOffered = false;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            auto& window = dynamic_cast<RecoverWindow&>(dialog);
            offered = window.Message()->text();
            recoverOffered = window.RecoverButton()->isEnabled();
            return choice;
        });
        MainWindow window;
        const QImage before = window.document().image().copy();
        const bool recovered = offerRecovery(window.document(), window.townJournal(), &window);
        QCOMPARE(scripted->modalRuns, 1);
        QVERIFY(recoverOffered);
        QVERIFY2(offered.contains(QLatin1String("A new town (200 x 150 pixels) was not saved")), qPrintable(offered));
        QCOMPARE(recovered, choice == RecoverWindow::Recover);
        if (choice == RecoverWindow::Recover) {
            QCOMPARE(window.document().image(), left);
            QVERIFY(window.document().isChanged());
            QVERIFY(window.document().canUndo());
            // The journal goes on: an undo now lands in the journal it was recovered from.
            const QString journalFile = QDir(window.townJournal().folder()).filePath(QLatin1String(journal::kJournalFile));
            const qint64 size = QFileInfo(journalFile).size();
            window.document().undo();
            window.townJournal().drain();
            QCOMPARE(folders(recoveryFolder()), 1);
            QVERIFY(QFileInfo(journalFile).size() > size);
        } else {
            QCOMPARE(window.document().image(), before);
            QCOMPARE(folders(recoveryFolder()), choice == RecoverWindow::Later ? 1 : 0);
        }
    }

    // Where no journal can be kept (here a file stands where its folder would be), the status bar
    // says so once and drawing goes on.
    void unwritableJournalIsSaidOnce()
    {
        freshRecoveryFolder();
        QDir().mkpath(QFileInfo(recoveryFolder()).path());
        QFile blocker(recoveryFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        MainWindow window;
        QStringList said;
        connect(window.statusBar(), &QStatusBar::messageChanged, this, [&](const QString& text) {
            if (!text.isEmpty())
                said << text;
        });
        const QImage before = window.document().image().copy();
        testing::RandomEdits edits(window.document(), 3);
        for (int k = 0; k < 20; ++k) {
            edits.next();
            edits.perform();
        }
        QVERIFY(window.document().image() != before);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.front().contains(QLatin1String("recovery journal cannot be kept")), qPrintable(said.front()));
        QFile::remove(recoveryFolder());
    }

    // A journal from a newer Burgolan is said, and only kept or thrown away.
    void unreadableJournalIsOfferedWithoutRecover()
    {
        freshRecoveryFolder();
        const QString left = QDir(recoveryFolder()).filePath(QStringLiteral("newer"));
        QVERIFY(QDir().mkpath(left));
        QFile file(QDir(left).filePath(QLatin1String(journal::kJournalFile)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(journal::kMagic, journal::kMagicBytes)
                   + journal::frameRecord(journal::RecordKind::Header,
                                          R"({"format":"burgolan-recovery-journal","version":99})"));
        file.close();

        ScopedScriptedPlatform scripted;
        QString offered;
        bool recoverOffered = true;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            auto& window = dynamic_cast<RecoverWindow&>(dialog);
            offered = window.Message()->text();
            recoverOffered = window.RecoverButton()->isEnabled();
            return int(RecoverWindow::Recover); // not there to press: nothing is recovered
        });
        MainWindow window;
        QVERIFY(!offerRecovery(window.document(), window.townJournal(), &window));
        QVERIFY(!recoverOffered);
        QVERIFY2(offered.contains(QLatin1String("newer Burgolan")), qPrintable(offered));
        QCOMPARE(folders(recoveryFolder()), 1);
    }

    // Next to two journals of ours, a hostile entry of the recovery folder: the list offers only
    // the two, and after Discard All the entry and anything it leads to are as they were, with no
    // lock written into them. A pipe is never opened: what was written into it is still there.
    void hostileEntriesAreLeftAlone_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("pipe named journal") << QStringLiteral("pipe");
        QTest::newRow("pipe named lock") << QStringLiteral("pipe lock");
        QTest::newRow("link to a folder") << QStringLiteral("folder link");
        QTest::newRow("link named journal") << QStringLiteral("journal link");
        QTest::newRow("file where a folder should be") << QStringLiteral("file");
    }

    void hostileEntriesAreLeftAlone()
    {
        QFETCH(QString, entry);
        const QString recovery = freshRecoveryFolder();
        leaveJournals(recovery, 2);
        const QByteArray journalBytes = testing::fileBytes(QDir(recovery).filePath(QStringLiteral("left-7/journal")));
        // Someone else's folder, holding a journal, a base and a file of its own.
        QTemporaryDir elsewhere;
        QVERIFY(testing::writeBytes(elsewhere.filePath(QLatin1String(journal::kJournalFile)), journalBytes));
        QVERIFY(testing::writeBytes(elsewhere.filePath(QLatin1String(journal::kBaseCopy)), "someone's picture"));
        QVERIFY(testing::writeBytes(elsewhere.filePath(QStringLiteral("notes.txt")), "someone's notes"));

        const QString hostile = QDir(recovery).filePath(QStringLiteral("hostile"));
        int pipeEnd = -1;
        if (entry == QLatin1String("pipe") || entry == QLatin1String("pipe lock")) {
            QVERIFY(QDir().mkpath(hostile));
            const bool journalPipe = entry == QLatin1String("pipe");
            if (!journalPipe)
                QVERIFY(testing::writeBytes(QDir(hostile).filePath(QLatin1String(journal::kJournalFile)), journalBytes));
            const QString pipe = QDir(hostile).filePath(QLatin1String(journalPipe ? journal::kJournalFile : journal::kLockFile));
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            // Held open both ways here, so that a reader would neither wait nor find it empty.
            pipeEnd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(pipeEnd >= 0);
            QCOMPARE(::write(pipeEnd, "unread", 6), ssize_t(6));
        } else if (entry == QLatin1String("folder link")) {
            QVERIFY(QFile::link(elsewhere.path(), hostile));
        } else if (entry == QLatin1String("journal link")) {
            QVERIFY(QDir().mkpath(hostile));
            QVERIFY(QFile::link(elsewhere.filePath(QLatin1String(journal::kJournalFile)),
                                QDir(hostile).filePath(QLatin1String(journal::kJournalFile))));
        } else {
            QVERIFY(testing::writeBytes(hostile, "not a folder"));
        }
        const QStringList hostileBefore = described(hostile);
        const QStringList elsewhereBefore = described(elsewhere.path());

        ScopedScriptedPlatform scripted;
        int offered = 0;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            auto& list = dynamic_cast<RecoverListWindow&>(dialog);
            offered = list.Towns()->topLevelItemCount();
            list.DiscardAllButton()->click();
            return list.result();
        });
        MainWindow window;
        QVERIFY(!offerRecovery(window.document(), window.townJournal(), &window));
        QCOMPARE(scripted->modalRuns, 1);
        QCOMPARE(offered, 2);
        QCOMPARE(QDir(recovery).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("hostile")});
        QCOMPARE(described(hostile), hostileBefore);
        QCOMPARE(described(elsewhere.path()), elsewhereBefore);
        if (pipeEnd >= 0) {
            char unread[8] = {};
            QCOMPARE(::read(pipeEnd, unread, sizeof unread), ssize_t(6));
            QCOMPARE(QByteArray(unread, 6), QByteArray("unread"));
            ::close(pipeEnd);
        }
        QDir(recovery).removeRecursively();
    }

    // A recovery folder that is a link to a folder holding a journal, or a file: nothing is
    // offered, nothing written there (no lock, no journal of the town drawn now), and both the
    // offer and the journal say so while drawing goes on.
    void recoveryFolderThatIsNotOursIsLeftAlone_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("link to a folder") << true;
        QTest::newRow("file") << false;
    }

    void recoveryFolderThatIsNotOursIsLeftAlone()
    {
        QFETCH(bool, link);
        const QString recovery = freshRecoveryFolder();
        QDir().mkpath(QFileInfo(recovery).path());
        QTemporaryDir elsewhere;
        if (link) {
            leaveJournal(elsewhere.path(), 9, 20);
            QVERIFY(QFile::link(elsewhere.path(), recovery));
        } else {
            QVERIFY(testing::writeBytes(recovery, "not a folder"));
        }
        const QStringList before = described(recovery) + described(elsewhere.path());

        ScopedScriptedPlatform scripted;
        MainWindow window;
        QStringList said;
        connect(window.statusBar(), &QStatusBar::messageChanged, this, [&](const QString& text) {
            if (!text.isEmpty())
                said << text;
        });
        QVERIFY(!offerRecovery(window.document(), window.townJournal(), &window));
        QCOMPARE(scripted->modalRuns, 0);
        testing::RandomEdits edits(window.document(), 5);
        for (int k = 0; k < 20; ++k) {
            edits.next();
            edits.perform();
        }
        window.townJournal().drain();
        QCOMPARE(described(recovery) + described(elsewhere.path()), before);
        const QString why = link ? QStringLiteral("is a symbolic link") : QStringLiteral("is not a folder");
        QCOMPARE(said.size(), 2);
        QVERIFY2(said[0].contains(why), qPrintable(said[0]));
        QVERIFY2(said[1].contains(QLatin1String("recovery journal cannot be kept")) && said[1].contains(why),
                 qPrintable(said[1]));
        QFile::remove(recovery);
    }

    // Fifty towns left: one list holds them all, no journal is held open while it waits (the
    // descriptors do not grow with the towns) nor after it, and each way of answering does what
    // it says.
    void manyTownsInOneList_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("kept"); // journal folders left afterwards
        QTest::newRow("Later for All") << QStringLiteral("later for all") << 50;
        QTest::newRow("Discard All") << QStringLiteral("discard all") << 0;
        QTest::newRow("Done: every other one marked Discard") << QStringLiteral("done") << 25;
        QTest::newRow("Recover one, two marked Discard") << QStringLiteral("recover") << 48;
        QTest::newRow("closed with one marked Discard") << QStringLiteral("closed") << 50;
    }

    void manyTownsInOneList()
    {
        QFETCH(QString, answer);
        QFETCH(int, kept);
        constexpr int kTowns = 50;
        const QString recovery = freshRecoveryFolder();
        const QImage left = leaveJournals(recovery, kTowns);

        ScopedScriptedPlatform scripted;
        MainWindow window;
        const QImage before = window.document().image().copy();
        const int descriptorsBefore = openDescriptors();
        int rows = 0;
        int descriptorsWhileOpen = 0;
        QString shown;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            auto& list = dynamic_cast<RecoverListWindow&>(dialog);
            rows = list.Towns()->topLevelItemCount();
            descriptorsWhileOpen = openDescriptors();
            const auto mark = [&list](int row, QPushButton* button) {
                list.Towns()->setCurrentItem(list.Towns()->topLevelItem(row));
                button->click();
            };
            if (answer == QLatin1String("later for all")) {
                mark(0, list.DiscardButton());
                list.LaterForAllButton()->click();
            } else if (answer == QLatin1String("discard all")) {
                list.DiscardAllButton()->click();
            } else if (answer == QLatin1String("done")) {
                for (int row = 0; row < kTowns; row += 2)
                    mark(row, list.DiscardButton());
                // Marked, then kept after all.
                mark(1, list.DiscardButton());
                mark(1, list.LaterButton());
                list.DoneButton()->click();
            } else if (answer == QLatin1String("recover")) {
                mark(0, list.DiscardButton());
                mark(1, list.DiscardButton());
                list.Towns()->setCurrentItem(list.Towns()->topLevelItem(5));
                shown = list.Message()->text();
                list.RecoverButton()->click();
            } else {
                mark(0, list.DiscardButton());
                list.reject();
            }
            return list.result();
        });
        const bool recovered = offerRecovery(window.document(), window.townJournal(), &window);
        QCOMPARE(scripted->modalRuns, 1);
        QCOMPARE(rows, kTowns);
        // A few for the window's own use at most, never one for each town.
        QVERIFY2(descriptorsWhileOpen <= descriptorsBefore + 4,
                 qPrintable(QStringLiteral("%1 descriptors before, %2 with the list open").arg(descriptorsBefore).arg(descriptorsWhileOpen)));
        QCOMPARE(folders(recovery), kept);
        QCOMPARE(recovered, answer == QLatin1String("recover"));
        if (recovered) {
            QVERIFY2(shown.startsWith(QLatin1String("A new town (200 x 150 pixels) was not saved")), qPrintable(shown));
            QCOMPARE(window.document().image(), left);
            QVERIFY(QFileInfo(window.townJournal().folder()).path() == recovery);
            // The recovered town's journal goes on, held by this program (its lock and its file).
            QVERIFY(openDescriptors() <= descriptorsBefore + 2);
        } else {
            QCOMPARE(window.document().image(), before);
            QVERIFY(noneHeld(recovery));
            QVERIFY(openDescriptors() <= descriptorsBefore);
        }
    }

    // In the list, a town this program cannot read is said, and only kept or thrown away;
    // Recover takes the one selected when it is pressed.
    void unreadableTownInTheListIsNotRecovered()
    {
        const QString recovery = freshRecoveryFolder();
        const QImage left = leaveJournal(recovery, 41, 60);
        const QString newer = QDir(recovery).filePath(QStringLiteral("newer"));
        QVERIFY(QDir().mkpath(newer));
        QVERIFY(testing::writeBytes(QDir(newer).filePath(QLatin1String(journal::kJournalFile)),
                                    QByteArray(journal::kMagic, journal::kMagicBytes)
                                        + journal::frameRecord(journal::RecordKind::Header,
                                                               R"({"format":"burgolan-recovery-journal","version":99})")));

        ScopedScriptedPlatform scripted;
        QString said;
        bool recoverOffered = true;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            auto& list = dynamic_cast<RecoverListWindow&>(dialog);
            const QList<QTreeWidgetItem*> unreadable =
                list.Towns()->findItems(QStringLiteral("A town that cannot be recovered"), Qt::MatchExactly, 1);
            const QList<QTreeWidgetItem*> readable =
                list.Towns()->findItems(QStringLiteral("A new town, 200 x 150 pixels"), Qt::MatchStartsWith, 1);
            if (unreadable.size() != 1 || readable.size() != 1)
                return int(QDialog::Rejected);
            list.Towns()->setCurrentItem(unreadable.front());
            said = list.Message()->text();
            recoverOffered = list.RecoverButton()->isEnabled();
            list.RecoverButton()->click(); // not there to press: the list stays
            if (list.result() != 0)
                return list.result();
            list.Towns()->setCurrentItem(readable.front());
            list.RecoverButton()->click();
            return list.result();
        });
        MainWindow window;
        QVERIFY(offerRecovery(window.document(), window.townJournal(), &window));
        QVERIFY(!recoverOffered);
        QVERIFY2(said.contains(QLatin1String("newer Burgolan")), qPrintable(said));
        QCOMPARE(window.document().image(), left);
        // The unreadable one was neither marked nor answered: it stays for the next start.
        QVERIFY(QFileInfo::exists(QDir(newer).filePath(QLatin1String(journal::kJournalFile))));
    }

    // A journal another program takes while the list waits (here: locked meanwhile) is locked
    // again before anything is done to it, and so neither recovered nor thrown away.
    void journalTakenMeanwhileIsLeftAlone_data()
    {
        QTest::addColumn<bool>("recover");
        QTest::newRow("Recover") << true;
        QTest::newRow("Discard All") << false;
    }

    void journalTakenMeanwhileIsLeftAlone()
    {
        QFETCH(bool, recover);
        const QString recovery = freshRecoveryFolder();
        leaveJournals(recovery, 2);
        std::vector<std::unique_ptr<QLockFile>> taken;
        ScopedScriptedPlatform scripted;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            auto& list = dynamic_cast<RecoverListWindow&>(dialog);
            for (const QString& name : QDir(recovery).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (auto lock = journal::lockLeftJournal(QDir(recovery).filePath(name)))
                    taken.push_back(std::move(lock));
            (recover ? list.RecoverButton() : list.DiscardAllButton())->click();
            return list.result();
        });
        MainWindow window;
        const QImage before = window.document().image().copy();
        QVERIFY(!offerRecovery(window.document(), window.townJournal(), &window));
        QCOMPARE(taken.size(), std::size_t(2));
        QCOMPARE(window.document().image(), before);
        QVERIFY(window.townJournal().folder().isEmpty());
        for (const QString& name : QDir(recovery).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY(QFileInfo::exists(QDir(recovery).filePath(name + QLatin1String("/journal"))));
        QCOMPARE(folders(recovery), 2);
    }
};

QTEST_MAIN(TestRecoveryOffer)
#include "test_recovery_offer.moc"
