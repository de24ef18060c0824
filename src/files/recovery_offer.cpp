#include "files/recovery_offer.h"

#include "core/files/bmp/town_image.h"
#include "files/recover_list_window.h"
#include "files/recover_window.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"
#include "town/journal/journal_recovery.h"
#include "town/journal/town_journal.h"
#include "town/town_document.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QMainWindow>
#include <QStandardPaths>
#include <QStatusBar>

#include <cstdio>

namespace burgolan {

namespace {

int stepsIn(const journal::JournalReading& reading)
{
    int steps = 0;
    for (const journal::JournalEntry& entry : reading.entries)
        steps += std::holds_alternative<journal::JournalStep>(entry) ? 1 : 0;
    return steps;
}

QString townName(const journal::JournalHeader& header)
{
    return header.fileName.isEmpty() ? QStringLiteral("A new town")
                                     : QStringLiteral("The town %1").arg(QFileInfo(header.fileName).fileName());
}

} // namespace

QString recoveryFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("recovery"));
}

QString recoveryDetails(const journal::JournalReading& reading, const journal::FoundBase& base)
{
    if (!reading.header)
        return QStringLiteral("This town cannot be recovered. %1").arg(reading.problem);
    const journal::JournalHeader& header = *reading.header;
    const int steps = stepsIn(reading);
    QString text = QStringLiteral("%1 (%2 x %3 pixels) was not saved: %4 since it was last opened or saved, the last at %5.")
                       .arg(townName(header))
                       .arg(header.base.size.width())
                       .arg(header.base.size.height())
                       .arg(steps == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(steps),
                            QLocale().toString(reading.lastChange, QLocale::ShortFormat));
    if (reading.damaged)
        text += QStringLiteral("\n\nThe end of its record was damaged; everything before it can be recovered.");
    if (base.changed)
        text += QStringLiteral("\n\n%1 Its buildings, strokes, labels and grids can be recovered over a blank town of "
                               "the same size.")
                    .arg(base.why);
    else if (!base.why.isEmpty())
        text += QStringLiteral("\n\n%1").arg(base.why);
    return text;
}

QString recoveryText(const journal::JournalReading& reading, const journal::FoundBase& base)
{
    if (!reading.header)
        return QStringLiteral("Burgolan did not close properly last time, and left a town that cannot be recovered. %1")
            .arg(reading.problem);
    return QStringLiteral("Burgolan did not close properly last time. %1").arg(recoveryDetails(reading, base));
}

QString recoverySummary(const journal::JournalReading& reading, const journal::FoundBase& base)
{
    if (!reading.header)
        return QStringLiteral("A town that cannot be recovered");
    const journal::JournalHeader& header = *reading.header;
    const int steps = stepsIn(reading);
    QString summary = QStringLiteral("%1, %2 x %3 pixels, %4, the last at %5")
                          .arg(townName(header))
                          .arg(header.base.size.width())
                          .arg(header.base.size.height())
                          .arg(steps == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(steps),
                               QLocale().toString(reading.lastChange, QLocale::ShortFormat));
    if (base.changed)
        summary += QStringLiteral(" (over a blank town)");
    return summary;
}

namespace {

// One journal left behind, read while it is locked: what it holds and the picture it lies on.
struct OfferedTown {
    journal::JournalReading reading;
    journal::FoundBase base;
    bool listedOnly = false; // read for the list: a base of one colour not made yet
    bool canRecover() const { return reading.header.has_value() && (listedOnly || base.picture || base.changed); }
};

// `toList`: only what frmRecoverList says of it; a base of one colour is made only to recover.
OfferedTown readOffered(const QString& folder, bool toList = false)
{
    OfferedTown town;
    town.reading = journal::readJournal(folder);
    if (town.reading.header && toList && town.reading.header->base.colour) {
        town.listedOnly = true;
    } else if (town.reading.header) {
        WaitPointer wait(Qt::WaitCursor);
        town.base = journal::findBase(folder, town.reading.header->base);
    }
    return town;
}

// Throws the journal in `folder` away, unless a program took it meanwhile.
void discardJournal(const QString& folder)
{
    std::unique_ptr<QLockFile> lock = journal::lockLeftJournal(folder);
    if (lock)
        journal::removeJournalFolder(folder, lock);
}

// Makes `town`, read from `folder` under `lock`, the document's town; its journal goes on.
bool recoverInto(TownDocument& document, journal::TownJournal& journal, QWidget* parent, const QString& folder,
                 std::unique_ptr<QLockFile> lock, OfferedTown& town)
{
    WaitPointer wait(Qt::WaitCursor);
    const journal::JournalReading& reading = town.reading;
    const journal::JournalBase& described = reading.header->base;
    std::optional<QRgb> colour = described.colour;
    QImage picture;
    if (town.base.picture) {
        picture = std::move(*town.base.picture);
    } else {
        // The base is lost: the items over a blank town of its size.
        colour = qRgb(255, 255, 255);
        std::optional<QImage> blank = createTownImage(described.size.width(), described.size.height(), *colour);
        if (!blank) {
            platform().warning(parent, QStringLiteral("There is not enough memory to recover the town."),
                               QStringLiteral("Recover Town"));
            return false;
        }
        picture = std::move(*blank);
    }
    QString error;
    std::size_t replayed = 0;
    bool whole = false;
    {
        const journal::TownJournal::Pause pause(journal);
        whole = journal::replayJournal(document, std::move(picture), colour, reading, error, replayed);
    }
    // The journal goes on from the last entry that replayed.
    journal.adopt(folder, std::move(lock), replayed == 0 ? reading.startBytes : reading.entryEnds[replayed - 1],
                  *reading.header, reading.pictures);
    if (!whole)
        platform().warning(parent, QStringLiteral("The town was recovered as far as it could be. %1").arg(error),
                           QStringLiteral("Recover Town"));
    return true;
}

// Locks the journal in `folder` again and reads it anew, to recover it.
bool recoverFolder(TownDocument& document, journal::TownJournal& journal, QWidget* parent, const QString& folder)
{
    std::unique_ptr<QLockFile> lock = journal::lockLeftJournal(folder);
    if (!lock)
        return false; // another program took it meanwhile
    OfferedTown town = readOffered(folder);
    if (!town.canRecover()) {
        // Changed since the list read it, or no memory for its base.
        platform().warning(parent, recoveryText(town.reading, town.base), QStringLiteral("Recover Town"));
        return false;
    }
    return recoverInto(document, journal, parent, folder, std::move(lock), town);
}

// frmRecover for the one town left, locked while it is answered.
bool offerOne(TownDocument& document, journal::TownJournal& journal, QWidget* parent, const QString& folder)
{
    std::unique_ptr<QLockFile> lock = journal::lockLeftJournal(folder);
    if (!lock)
        return false;
    OfferedTown town = readOffered(folder);
    RecoverWindow window(recoveryText(town.reading, town.base), town.canRecover(), parent);
    const int choice = platform().runModal(window);
    if (choice == RecoverWindow::Discard) {
        journal::removeJournalFolder(folder, lock);
        return false;
    }
    if (choice != RecoverWindow::Recover || !town.canRecover())
        return false; // kept for the next start: its lock goes here
    return recoverInto(document, journal, parent, folder, std::move(lock), town);
}

// frmRecoverList for two towns or more, read one at a time (each lock and picture let go before
// the next), answered all together.
bool offerList(TownDocument& document, journal::TownJournal& journal, QWidget* parent,
               const std::vector<journal::LeftJournal>& left)
{
    std::vector<QString> folders;
    std::vector<RecoverListWindow::Town> towns;
    WaitPointer wait(Qt::WaitCursor);
    for (const journal::LeftJournal& found : left) {
        std::unique_ptr<QLockFile> lock = journal::lockLeftJournal(found.folder);
        if (!lock)
            continue;
        const OfferedTown town = readOffered(found.folder, true);
        folders.push_back(found.folder);
        towns.push_back({recoverySummary(town.reading, town.base), recoveryDetails(town.reading, town.base),
                         town.canRecover()});
    }
    wait.restore();
    if (towns.empty())
        return false;
    RecoverListWindow window(std::move(towns), parent);
    const int choice = platform().runModal(window);
    if (choice != RecoverListWindow::Recover && choice != RecoverListWindow::DiscardAll
        && choice != RecoverListWindow::Done)
        return false; // Later for All, or closed: every town kept
    const int recovering = choice == RecoverListWindow::Recover ? window.current() : -1;
    for (std::size_t k = 0; k < folders.size(); ++k)
        if (int(k) != recovering
            && (choice == RecoverListWindow::DiscardAll || window.answer(int(k)) == RecoverListWindow::Answer::Discard))
            discardJournal(folders[k]);
    return recovering >= 0 && recoverFolder(document, journal, parent, folders[std::size_t(recovering)]);
}

} // namespace

bool offerRecovery(TownDocument& document, journal::TownJournal& journal, QWidget* parent)
{
    const QString folder = recoveryFolder();
    const QString problem = journal::recoveryFolderProblem(folder);
    if (!problem.isEmpty()) {
        // Drawing goes on; the journal, which cannot be kept there either, says so too.
        std::fprintf(stderr, "burgolan: %s\n", problem.toLocal8Bit().constData());
        if (auto* window = qobject_cast<QMainWindow*>(parent))
            window->statusBar()->showMessage(problem, 20000);
        return false;
    }
    const std::vector<journal::LeftJournal> left = journal::journalsLeft(folder);
    if (left.size() == 1)
        return offerOne(document, journal, parent, left.front().folder);
    return left.size() > 1 && offerList(document, journal, parent, left);
}

} // namespace burgolan
