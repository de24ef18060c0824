// At start-up frmRecover offers each town a run that did not end cleanly left unsaved: Recover
// brings it back into the window, unsaved, with its undo history, and its journal goes on;
// Later keeps it for the next start; Discard throws it away. A journal this program cannot read
// is offered without Recover.
#include "app/main_window.h"
#include "files/recover_window.h"
#include "files/recovery_offer.h"
#include "support/core/random_edits.h"
#include "support/scripted_platform.h"
#include "town/journal/journal_format.h"
#include "town/journal/town_journal.h"
#include "town/town_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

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
        QDir(recoveryFolder()).removeRecursively();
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
        QDir(recoveryFolder()).removeRecursively();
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
        QDir(recoveryFolder()).removeRecursively();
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
};

QTEST_MAIN(TestRecoveryOffer)
#include "test_recovery_offer.moc"
