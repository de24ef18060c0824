// A town brought back from its recovery journal is the town as it stood at the journal's last
// entry, bit for bit and item for item, with the same undo history: after random edits, undos,
// redos and saves; after a program killed at random moments; with the journal's end torn or a
// byte in its middle flipped (everything before the damage comes back); from a newer format (not
// read); and over a base picture changed behind it (its items over a blank town). Saving ends the
// journal, and a journal a living program holds is never offered.
#include "core/files/bmp/town_image.h"
#include "core/files/row_hashes.h"
#include "support/core/item_pictures.h"
#include "support/core/picture_files.h"
#include "support/core/random_edits.h"
#include "town/journal/journal_format.h"
#include "town/journal/journal_recovery.h"
#include "town/journal/town_journal.h"
#include "town/town_document.h"
#include "town/town_file/item_description.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <cstdio>

using namespace burgolan;
using namespace burgolan::journal;
using burgolan::testing::RandomEdits;
using burgolan::testing::fileBytes;
using burgolan::testing::writeBytes;

namespace {

constexpr QRgb kGround = 0xFFF0E8D4;
const QSize kTown(320, 240);

// The town's base: one colour, or a picture file (saved as PNG) it was read from.
QImage colourTown()
{
    return *createTownImage(kTown.width(), kTown.height(), kGround);
}

void startTown(TownDocument& document, const QString& pictureFile = {})
{
    if (pictureFile.isEmpty()) {
        document.replaceTown(colourTown(), {}, kGround);
        return;
    }
    QImage picture(pictureFile);
    document.replaceTown(picture.convertToFormat(QImage::Format_RGB32), pictureFile);
}

JournalBase baseOfFile(const QString& pictureFile)
{
    const QFileInfo file(pictureFile);
    const QImage picture = QImage(pictureFile).convertToFormat(QImage::Format_RGB32);
    return {picture.size(), std::nullopt, file.absoluteFilePath(), {}, file.size(),
            file.lastModified().toMSecsSinceEpoch(), pixelsXxh3(picture)};
}

// Counts what a journal writes an entry for: steps, undos and redos.
class EntryCount : public QObject {
public:
    explicit EntryCount(TownDocument& document)
    {
        connect(&document, &TownDocument::stepEnded, this, [this] { ++entries; });
        connect(&document, &TownDocument::undone, this, [this] { ++entries; });
        connect(&document, &TownDocument::redone, this, [this] { ++entries; });
    }
    int entries = 0;
};

// The random edits of `seed` on `document` until they made `entries` entries (a save after the
// `saveAt`th, when given), or `actions` actions.
void playEdits(TownDocument& document, quint32 seed, int entries, int actions = 10000, int saveAt = -1)
{
    EntryCount count(document);
    RandomEdits edits(document, seed);
    for (int k = 0; k < actions && count.entries < entries; ++k) {
        edits.next();
        edits.perform();
        if (k == saveAt)
            document.markSaved(QStringLiteral("/nowhere/town.ora"));
    }
}

// Each item with its id, its pictures named by content: equal text, equal items.
QByteArray itemsText(const TownDocument& document)
{
    const std::vector<const TownItem*> items = document.items().ordered();
    QByteArray text;
    for (const ItemId id : document.items().ids())
        text += QByteArray::number(qulonglong(id)) + '/' + QByteArray::number(qulonglong(document.items().layerOf(id))) + ' ';
    for (const TownLayer& layer : document.items().layers())
        text += QByteArray::number(qulonglong(layer.id)) + layer.look.name.toUtf8() + char('0' + layer.look.visible)
                + char('0' + layer.look.locked) + QByteArray::number(layer.look.opacity) + ' ';
    return text + encodeItemsJson(items, nameItemPictures(items, LabelSheets::ByContent));
}

// Both towns have the same pixels, items and history: undone step by step to where the recovered
// history begins (where the original's does too, unless only the steps since a save were kept)
// and redone to its end, they stay equal.
bool sameTown(TownDocument& recovered, TownDocument& original, QString& why, bool wholeHistory = true)
{
    const auto same = [&](const QString& where) {
        if (recovered.image() != original.image())
            why = QStringLiteral("the pixels differ %1").arg(where);
        else if (itemsText(recovered) != itemsText(original))
            why = QStringLiteral("the items differ %1").arg(where);
        else if ((recovered.canUndo() && recovered.undoText() != original.undoText())
                 || recovered.redoText() != original.redoText())
            why = QStringLiteral("the history differs %1: “%2”/“%3” against “%4”/“%5”")
                      .arg(where, recovered.undoText(), recovered.redoText(), original.undoText(), original.redoText());
        return why.isEmpty();
    };
    if (!same(QStringLiteral("as recovered")))
        return false;
    int undone = 0;
    while (recovered.canUndo() && original.canUndo()) {
        recovered.undo();
        original.undo();
        if (!same(QStringLiteral("after %1 undos").arg(++undone)))
            return false;
    }
    if (recovered.canUndo() || (wholeHistory && original.canUndo())) {
        why = QStringLiteral("one history is longer, after %1 undos").arg(undone);
        return false;
    }
    while (recovered.canRedo() && original.canRedo()) {
        recovered.redo();
        original.redo();
        if (!same(QStringLiteral("after %1 redos").arg(undone--)))
            return false;
    }
    return true;
}

// Reads the journal in `folder` and replays it into `recovered`; false with `why`.
bool recover(const QString& folder, TownDocument& recovered, JournalReading& reading, QString& why)
{
    reading = readJournal(folder);
    if (!reading.header) {
        why = reading.problem;
        return false;
    }
    FoundBase base = findBase(folder, reading.header->base);
    if (!base.picture) {
        why = base.why;
        return false;
    }
    std::size_t replayed = 0;
    return replayJournal(recovered, std::move(*base.picture), reading.header->base.colour, reading, why, replayed);
}

// Where each record of a journal's bytes begins.
std::vector<qint64> recordStarts(const QByteArray& bytes)
{
    std::vector<qint64> starts;
    for (qint64 at = kMagicBytes; at + kFrameBytes <= bytes.size();) {
        starts.push_back(at);
        at += kFrameBytes + qint64(qFromLittleEndian<quint64>(bytes.constData() + at + 4));
    }
    return starts;
}

// The child of the kill test: random edits of `seed` with a journal in `folder`, one every few
// milliseconds, saying on its output how many entries are on disk, until it is killed.
int runChild(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const quint32 seed = QByteArray(argv[3]).toUInt();
    TownDocument document;
    startTown(document);
    TownJournal journal(document, folder);
    QObject::connect(&journal, &TownJournal::flushed, [](int entries) {
        std::printf("flushed %d\n", entries);
        std::fflush(stdout);
    });
    RandomEdits edits(document, seed);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        edits.next();
        edits.perform();
    });
    timer.start(4);
    return app.exec();
}

} // namespace

class TestTownJournal : public QObject {
    Q_OBJECT

private slots:
    void recoversEditsWithTheirHistory_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("actions");
        QTest::addColumn<bool>("pictureBase");
        QTest::addColumn<int>("saveAt");
        QTest::newRow("new town") << 11u << 200 << false << -1;
        QTest::newRow("long drags of strokes") << 106u << 500 << false << -1;
        QTest::newRow("picture read from a file") << 12u << 200 << true << -1;
        // After a save the journal begins again from the items as they stood: the steps since
        // (and an undo back past the save, which begins it once more) come back.
        QTest::newRow("saved half way, undone past it") << 13u << 160 << false << 60;
        QTest::newRow("picture, saved half way") << 14u << 160 << true << 40;
    }

    void recoversEditsWithTheirHistory()
    {
        QFETCH(quint32, seed);
        QFETCH(int, actions);
        QFETCH(bool, pictureBase);
        QFETCH(int, saveAt);
        QTemporaryDir recovery;
        const QString picture = recovery.filePath(QStringLiteral("map.png"));
        QVERIFY(testing::noisePicture(kTown, seed).save(picture));
        TownDocument original;
        startTown(original, pictureBase ? picture : QString());
        TownJournal journal(original, recovery.path());
        if (pictureBase)
            journal.setPictureBase(baseOfFile(picture));
        playEdits(original, seed, 1 << 30, actions, saveAt);
        journal.drain();
        QVERIFY(!journal.folder().isEmpty());
        // A living program's journal is not offered.
        QVERIFY(journalsLeft(recovery.path()).empty());

        TownDocument recovered;
        JournalReading reading;
        QString why;
        QVERIFY2(recover(journal.folder(), recovered, reading, why), qPrintable(why));
        QVERIFY(!reading.damaged);
        QVERIFY2(sameTown(recovered, original, why, saveAt < 0), qPrintable(why));
    }

    // Saving ends the journal (the town is in its file); a change after it begins a new one, from
    // the items as they stood. Closing the town on purpose takes its folder away.
    void savingAndClosingEndTheJournal()
    {
        QTemporaryDir recovery;
        TownDocument document;
        startTown(document);
        auto journal = std::make_unique<TownJournal>(document, recovery.path());
        playEdits(document, 5, 6);
        journal->drain();
        const QString file = QDir(journal->folder()).filePath(QLatin1String(kJournalFile));
        QVERIFY(QFileInfo::exists(file));
        document.markSaved(QStringLiteral("/nowhere/town.ora"));
        QVERIFY(!QFileInfo::exists(file));
        playEdits(document, 6, 1);
        journal->drain();
        QVERIFY(QFileInfo::exists(file));
        journal->discard();
        QCOMPARE(QDir(recovery.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());

        // Two towns at once keep two journals.
        TownDocument other;
        startTown(other);
        TownJournal second(other, recovery.path());
        playEdits(document, 7, 2);
        playEdits(other, 8, 2);
        journal->drain();
        second.drain();
        QVERIFY(!journal->folder().isEmpty() && journal->folder() != second.folder());
        journal.reset(); // a clean end: nothing left behind
        QCOMPARE(QDir(recovery.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    }

    // A torn last record or a flipped byte: every entry before the damage comes back, and the
    // town is the one those entries made. A newer format is not read; a changed base is said.
    void damagedJournalsGiveWhatCameBefore_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("torn last record") << "torn";
        QTest::newRow("byte flipped in the middle") << "flipped";
        QTest::newRow("newer format") << "newer";
    }

    void damagedJournalsGiveWhatCameBefore()
    {
        QFETCH(QString, damage);
        const quint32 seed = 21;
        QTemporaryDir recovery;
        TownDocument original;
        startTown(original);
        TownJournal journal(original, recovery.path());
        playEdits(original, seed, 40);
        journal.drain();
        const QString file = QDir(journal.folder()).filePath(QLatin1String(kJournalFile));
        QByteArray bytes = fileBytes(file);
        const std::vector<qint64> starts = recordStarts(bytes);
        QVERIFY(starts.size() > 20);
        if (damage == QLatin1String("torn")) {
            bytes.chop(3);
        } else if (damage == QLatin1String("flipped")) {
            const qint64 middle = starts[starts.size() / 2] + kFrameBytes + 2;
            bytes[middle] = char(bytes[middle] ^ 0x20);
        } else {
            QByteArray header = frameRecord(RecordKind::Header, QByteArray(fileBytes(file)).mid(starts[0] + kFrameBytes,
                                                                                        starts[1] - starts[0] - kFrameBytes)
                                                                       .replace("\"version\":" + QByteArray::number(kFormatVersion),
                                                                                "\"version\":" + QByteArray::number(kFormatVersion + 1)));
            bytes = bytes.left(kMagicBytes) + header + bytes.mid(starts[1]);
        }
        const QString copy = QDir(recovery.path()).filePath(QStringLiteral("copy"));
        QVERIFY(QDir().mkpath(copy));
        QVERIFY(writeBytes(QDir(copy).filePath(QLatin1String(kJournalFile)), bytes));

        TownDocument recovered;
        JournalReading reading;
        QString why;
        const bool read = recover(copy, recovered, reading, why);
        if (damage == QLatin1String("newer")) {
            QVERIFY(!read);
            QVERIFY(reading.newer);
            QVERIFY2(why.contains(QLatin1String("newer Burgolan")), qPrintable(why));
            return;
        }
        QVERIFY2(read, qPrintable(why));
        QVERIFY(reading.damaged);
        const int entries = int(reading.entries.size());
        QVERIFY2(entries > 0 && entries < 40, qPrintable(QString::number(entries)));
        if (damage == QLatin1String("torn"))
            QCOMPARE(entries, 39);
        TownDocument reference;
        startTown(reference);
        playEdits(reference, seed, entries);
        QVERIFY2(sameTown(recovered, reference, why), qPrintable(why));
    }

    // A journal of the first format named items by their place in the drawing order: read into
    // ids, it recovers the town, items, ids and history that a journal of today's format
    // (written by make_fuzz_seeds of the same edits) does. One that names an item it never placed
    // is refused whole.
    void firstFormatJournalsRecoverAsTodaysDo_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("today");
        QTest::newRow("every kind, moved, turned, reordered, undone, redone, deleted")
            << "tests/data/journals/every_kind_first_format" << "tests/data/journals/every_kind_second_format";
        QTest::newRow("begins with the items at a save")
            << "tests/data/journals/begins_after_save_first_format"
            << "tests/data/journals/begins_after_save_second_format";
    }

    void firstFormatJournalsRecoverAsTodaysDo()
    {
        QFETCH(QString, first);
        QFETCH(QString, today);
        QTemporaryDir folder;
        // Today's journal is cut to as many entries as the first format's holds: it goes on with
        // the edits of what came after.
        const auto recovered = [&](const QString& journal, TownDocument& document, std::size_t entries) {
            const QString into = QDir(folder.path()).filePath(QFileInfo(journal).fileName());
            const QString file = QDir(into).filePath(QLatin1String(kJournalFile));
            QByteArray bytes = fileBytes(QDir(QStringLiteral(BURGOLAN_SOURCE_DIR)).filePath(journal));
            if (!QDir().mkpath(into) || !writeBytes(file, bytes))
                return std::size_t(0);
            if (entries > 0) {
                const JournalReading whole = readJournal(into);
                if (whole.entryEnds.size() < entries || !writeBytes(file, bytes.left(whole.entryEnds[entries - 1])))
                    return std::size_t(0);
            }
            JournalReading reading;
            QString why;
            if (!recover(into, document, reading, why)) {
                qWarning() << journal << why;
                return std::size_t(0);
            }
            return reading.entries.size();
        };
        TownDocument old;
        TownDocument now;
        const std::size_t entries = recovered(first, old, 0);
        QVERIFY(entries > 0);
        QCOMPARE(recovered(today, now, entries), entries);
        QVERIFY(old.items().count() > 0);
        QString why;
        QVERIFY2(sameTown(old, now, why), qPrintable(why));
    }

    void firstFormatJournalNamingAnUnknownItemIsRefused()
    {
        QByteArray bytes = fileBytes(QStringLiteral(BURGOLAN_SOURCE_DIR "/tests/data/journals/every_kind_first_format"));
        ReadRecords records = readRecords(bytes);
        QVERIFY(records.isJournal);
        QByteArray changed(kMagic, kMagicBytes);
        bool named = false;
        for (const Record& record : records.records) {
            QByteArray payload = record.payload;
            if (payload.contains(R"("kind":"removed","id":1099511627778)")) {
                payload.replace(R"("id":1099511627778)", R"("id":1099511627790)");
                named = true;
            }
            changed += frameRecord(record.kind, payload);
        }
        QVERIFY(named);
        QTemporaryDir folder;
        QVERIFY(writeBytes(QDir(folder.path()).filePath(QLatin1String(kJournalFile)), changed));
        const JournalReading reading = readJournal(folder.path());
        QVERIFY(!reading.header);
        QVERIFY(reading.entries.empty());
        QVERIFY2(reading.problem.contains(QLatin1String("earlier Burgolan")) && reading.problem.contains(QLatin1String("never placed")),
                 qPrintable(reading.problem));
    }

    // A base picture changed behind the journal is said, and its items come back over a blank
    // town of its size.
    void changedBaseIsSaid()
    {
        QTemporaryDir recovery;
        const QString picture = recovery.filePath(QStringLiteral("map.png"));
        QVERIFY(testing::noisePicture(kTown, 3).save(picture));
        TownDocument original;
        startTown(original, picture);
        JournalBase base = baseOfFile(picture);
        {
            TownJournal journal(original, recovery.path());
            journal.setPictureBase(base);
            playEdits(original, 31, 12);
            journal.drain();
            // Another program saves over the picture (a new file, as saves do), and the copy the
            // journal kept is lost too.
            QFile::remove(picture);
            QVERIFY(testing::noisePicture(kTown, 4).save(picture));
            QFile::remove(QDir(journal.folder()).filePath(QLatin1String(kBaseCopy)));
            const FoundBase found = findBase(journal.folder(), base);
            QVERIFY(found.changed && !found.picture);
            QVERIFY2(found.why.contains(QLatin1String("has changed")), qPrintable(found.why));

            TownDocument recovered;
            const JournalReading reading = readJournal(journal.folder());
            QString why;
            std::size_t replayed = 0;
            QImage blank = *createTownImage(kTown.width(), kTown.height(), qRgb(255, 255, 255));
            QVERIFY2(replayJournal(recovered, blank, qRgb(255, 255, 255), reading, why, replayed), qPrintable(why));
            QCOMPARE(itemsText(recovered), itemsText(original));
            QImage expected = blank.copy();
            recovered.items().drawAll(expected);
            QCOMPARE(recovered.image(), expected);
        }
        // Without the picture changed, the copy kept beside the journal is found even when the
        // file's name now holds another picture.
        TownDocument again;
        startTown(again, picture);
        TownJournal journal(again, recovery.path());
        base = baseOfFile(picture);
        journal.setPictureBase(base);
        playEdits(again, 32, 3);
        journal.drain();
        QFile::remove(picture);
        QVERIFY(testing::noisePicture(kTown, 5).save(picture));
        const FoundBase found = findBase(journal.folder(), base);
        QVERIFY2(found.picture && !found.changed, qPrintable(found.why));
    }

    // Left journals come the latest change first, whatever the times of their folders (which
    // every start's locking touches).
    void leftJournalsComeLatestFirst()
    {
        QTemporaryDir recovery;
        const QDateTime now = QDateTime::currentDateTime();
        // Neither by name nor in the order made is the latest first.
        const QStringList names{QStringLiteral("b-latest"), QStringLiteral("c-older"), QStringLiteral("a-oldest")};
        const int ages[] = {0, 60, 3600};
        for (int k = 0; k < names.size(); ++k) {
            const QString folder = recovery.filePath(names[k]);
            QVERIFY(QDir().mkpath(folder));
            QFile journal(QDir(folder).filePath(QLatin1String(kJournalFile)));
            QVERIFY(journal.open(QIODevice::WriteOnly));
            QVERIFY(journal.write(QByteArray(kMagic, kMagicBytes)) == kMagicBytes && journal.flush());
            QVERIFY(journal.setFileTime(now.addSecs(-ages[k]), QFileDevice::FileModificationTime));
        }
        QStringList order;
        for (const LeftJournal& left : journalsLeft(recovery.path()))
            order << QFileInfo(left.folder).fileName();
        QCOMPARE(order, (QStringList{QStringLiteral("b-latest"), QStringLiteral("c-older"), QStringLiteral("a-oldest")}));
    }

    // Programs killed at random moments: each journal, recovered, gives the town as it stood at
    // an entry no earlier than the last the program said was on disk.
    void killedProgramsComeBack()
    {
        int recoveredRuns = 0;
        for (quint32 run = 0; run < 8; ++run) {
            QTemporaryDir recovery;
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--journal-child"), recovery.path(), QString::number(100 + run)});
            QVERIFY(child.waitForStarted());
            // Killed only once its first entry is on disk, however slowly a loaded machine starts it.
            QByteArray said;
            while (!said.contains("flushed ") && child.waitForReadyRead(30000))
                said += child.readAllStandardOutput();
            QVERIFY2(said.contains("flushed "), "the child never said an entry was on disk");
            QRandomGenerator random(run);
            QTest::qWait(random.bounded(1700));
            // While it runs, its journal is its own.
            QVERIFY(journalsLeft(recovery.path()).empty());
            child.kill();
            QVERIFY(child.waitForFinished());
            said += child.readAllStandardOutput();
            int flushed = 0;
            for (const QByteArray& line : said.split('\n'))
                if (line.startsWith("flushed "))
                    flushed = line.mid(8).toInt();

            std::vector<LeftJournal> left = journalsLeft(recovery.path());
            QCOMPARE(left.size(), std::size_t(1));
            TownDocument recovered;
            JournalReading reading;
            QString why;
            QVERIFY2(recover(left.front().folder, recovered, reading, why), qPrintable(why));
            // The first entry of a journal is its start; every later one an edit, undo or redo.
            const int entries = int(reading.entries.size());
            QVERIFY2(entries >= flushed - 1,
                     qPrintable(QStringLiteral("run %1: %2 entries, %3 said flushed").arg(run).arg(entries).arg(flushed)));
            TownDocument reference;
            startTown(reference);
            playEdits(reference, 100 + run, entries);
            QVERIFY2(sameTown(recovered, reference, why), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(why)));
            ++recoveredRuns;
            qInfo("run %u: killed after %d entries on disk, %d recovered", run, flushed, entries);
        }
        QCOMPARE(recoveredRuns, 8);
    }
};

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--journal-child")
        return runChild(argc, argv);
    QGuiApplication app(argc, argv);
    TestTownJournal test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_town_journal.moc"
