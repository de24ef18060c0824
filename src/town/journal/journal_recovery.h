#pragma once
// Bringing a town back from a journal left by a run that did not end cleanly: which journals no
// running program holds, what each says (a torn or damaged end is left out, and everything
// before it used), whether the picture its town lies on can still be found unchanged, and the
// town replayed from it into a document with its undo history.
#include "town/journal/journal_header.h"
#include "town/journal/journal_steps.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <set>
#include <variant>
#include <vector>

class QLockFile;

namespace burgolan {
class TownDocument;
}

namespace burgolan::journal {

// A journal folder left behind. Nothing of it is held open: lockLeftJournal takes it while it is
// read, answered or removed.
struct LeftJournal {
    QString folder;
};

// Why nothing in `recoveryFolder` may be read or written (it is a symbolic link, or not a folder),
// in words; empty when it is a plain folder or not there yet.
QString recoveryFolderProblem(const QString& recoveryFolder);

// The journals in plain folders directly inside `recoveryFolder`, each with a journal that is a
// regular file, that no running program holds. Empty folders left by a crash before the first
// entry are removed. Links, pipes, devices and files where folders should be are left alone, and
// nothing is done at all where the recovery folder itself has a problem.
std::vector<LeftJournal> journalsLeft(const QString& recoveryFolder);

// Locks the journal in `folder` for as long as the lock lives; null when a living program holds
// it, or `folder` or its lock is not a plain folder or file.
std::unique_ptr<QLockFile> lockLeftJournal(const QString& folder);

struct UndoEntry {};
struct RedoEntry {};
using JournalEntry = std::variant<JournalStep, UndoEntry, RedoEntry>;

// What a journal holds, read up to its first torn or damaged record.
struct JournalReading {
    std::optional<JournalHeader> header;
    QString problem;  // why nothing can be recovered (with header empty), or empty
    bool newer = false; // written by a newer Burgolan
    std::optional<JournalSnapshot> snapshot;
    std::vector<JournalEntry> entries;
    std::set<QByteArray> pictures; // the pictures it holds, by name
    qint64 goodBytes = 0;          // where its last usable record ends
    qint64 startBytes = 0;         // where the header (and the items as they stood) end
    std::vector<qint64> entryEnds; // where each entry's records end
    bool damaged = false;          // something after that was torn or damaged, and is left out
    QDateTime lastChange;
};
JournalReading readJournal(const QString& folder);

// The picture a journal's town lies on, as it was when the journal began; `changed` says it could
// not be found as it was (changed or gone), `why` in words.
struct FoundBase {
    std::optional<QImage> picture; // a base of one colour is made anew
    bool changed = false;
    QString why;
};
FoundBase findBase(const QString& folder, const JournalBase& base);

// Makes `document` the town the journal holds, over `base` (FoundBase's picture, or a blank one
// of the base's size): the items as they stood, then every step, undo and redo replayed, so that
// the history is the one the journal saw. The town stays unsaved. `replayed` counts the entries
// replayed. False with `error` when an entry does not replay as it was written: the town then
// holds what came before it.
bool replayJournal(TownDocument& document, QImage base, std::optional<QRgb> colour, const JournalReading& reading,
                   QString& error, std::size_t& replayed);

} // namespace burgolan::journal
