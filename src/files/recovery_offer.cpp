#include "files/recovery_offer.h"

#include "core/files/bmp/town_image.h"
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
#include <QStandardPaths>

namespace burgolan {

namespace {

int stepsIn(const journal::JournalReading& reading)
{
    int steps = 0;
    for (const journal::JournalEntry& entry : reading.entries)
        steps += std::holds_alternative<journal::JournalStep>(entry) ? 1 : 0;
    return steps;
}

} // namespace

QString recoveryFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("recovery"));
}

QString recoveryText(const journal::JournalReading& reading, const journal::FoundBase& base)
{
    if (!reading.header)
        return QStringLiteral("Burgolan did not close properly last time, and left a town that cannot be recovered. %1")
            .arg(reading.problem);
    const journal::JournalHeader& header = *reading.header;
    const QString town = header.fileName.isEmpty() ? QStringLiteral("A new town")
                                                   : QStringLiteral("The town %1").arg(QFileInfo(header.fileName).fileName());
    const int steps = stepsIn(reading);
    QString text = QStringLiteral("Burgolan did not close properly last time. %1 (%2 x %3 pixels) was not saved: "
                                  "%4 since it was last opened or saved, the last at %5.")
                       .arg(town)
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

bool offerRecovery(TownDocument& document, journal::TownJournal& journal, QWidget* parent)
{
    std::vector<journal::LeftJournal> left = journal::journalsLeft(recoveryFolder());
    for (journal::LeftJournal& found : left) {
        const journal::JournalReading reading = journal::readJournal(found.folder);
        journal::FoundBase base;
        if (reading.header) {
            WaitPointer wait(Qt::WaitCursor);
            base = journal::findBase(found.folder, reading.header->base);
        }
        const bool canRecover = reading.header.has_value() && (base.picture || base.changed);
        RecoverWindow window(recoveryText(reading, base), canRecover, parent);
        const int choice = platform().runModal(window);
        if (choice == RecoverWindow::Discard) {
            journal::removeJournalFolder(found.folder, found.lock);
            continue;
        }
        if (choice != RecoverWindow::Recover || !canRecover)
            continue; // kept for the next start: its lock goes with `left`
        WaitPointer wait(Qt::WaitCursor);
        const journal::JournalBase& described = reading.header->base;
        std::optional<QRgb> colour = described.colour;
        QImage picture;
        if (base.picture) {
            picture = std::move(*base.picture);
        } else {
            // The base is lost: the items over a blank town of its size.
            colour = qRgb(255, 255, 255);
            std::optional<QImage> blank = createTownImage(described.size.width(), described.size.height(), *colour);
            if (!blank) {
                platform().warning(parent, QStringLiteral("There is not enough memory to recover the town."),
                                   QStringLiteral("Recover Town"));
                continue;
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
        journal.adopt(found.folder, std::move(found.lock),
                      replayed == 0 ? reading.startBytes : reading.entryEnds[replayed - 1], *reading.header,
                      reading.pictures);
        if (!whole)
            platform().warning(parent, QStringLiteral("The town was recovered as far as it could be. %1").arg(error),
                               QStringLiteral("Recover Town"));
        return true;
    }
    return false;
}

} // namespace burgolan
