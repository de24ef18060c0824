#pragma once
// At start-up: a town a run that did not end cleanly left unsaved is offered in frmRecover; two or
// more are offered together in frmRecoverList. The one recovered becomes the town, and its journal
// goes on; the ones left for later stay as they are, the ones discarded go. Nothing is read from
// or written to a recovery folder that is a link or not a folder, and no journal is held open
// while its answer is awaited.
#include <QString>

class QWidget;

namespace burgolan {

class TownDocument;
namespace journal {
class TownJournal;
struct JournalReading;
struct FoundBase;
}

// Where the recovery journals are kept: the user's data folder.
QString recoveryFolder();

// What frmRecover says of a journal, its base found or not.
QString recoveryText(const journal::JournalReading& reading, const journal::FoundBase& base);
// The same without the opening words, for the town selected in frmRecoverList.
QString recoveryDetails(const journal::JournalReading& reading, const journal::FoundBase& base);
// One line of frmRecoverList: which town, its size and changes.
QString recoverySummary(const journal::JournalReading& reading, const journal::FoundBase& base);

// Offers the towns left; true when one was recovered into `document`.
bool offerRecovery(TownDocument& document, journal::TownJournal& journal, QWidget* parent);

} // namespace burgolan
