#pragma once
// At start-up: every town a run that did not end cleanly left unsaved is offered in frmRecover,
// one after another. The first one recovered becomes the town, and its journal goes on; the ones
// left for later stay as they are, the ones discarded go.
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

// Offers the towns left; true when one was recovered into `document`.
bool offerRecovery(TownDocument& document, journal::TownJournal& journal, QWidget* parent);

} // namespace burgolan
