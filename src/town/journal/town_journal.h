#pragma once
// The recovery journal of the town being edited: from its first change, every undo step, undo and
// redo is written to a file of its own in the recovery folder (on a thread of its own, on disk
// within a second or two), so that a town the program did not get to save can be brought back
// with its history. Saving the town, closing it on purpose or replacing it ends its journal.
#include "town/journal/journal_header.h"
#include "town/journal/journal_steps.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <set>

class QLockFile;

namespace burgolan {
class TownDocument;
}

namespace burgolan::journal {

class JournalWriter;

// The journal's file, its lock and the copy of the base picture's file, in a folder of their own.
inline constexpr char kJournalFile[] = "journal";
inline constexpr char kLockFile[] = "lock";
inline constexpr char kBaseCopy[] = "base";

// Takes a journal's folder away: its journal, the base copy, the lock (`lock`, held by this
// program, which it releases) and the folder itself.
void removeJournalFolder(const QString& folder, std::unique_ptr<QLockFile>& lock);

class TownJournal : public QObject {
    Q_OBJECT
public:
    // Journals `document` in folders of its own below `recoveryFolder`.
    TownJournal(TownDocument& document, QString recoveryFolder, QObject* parent = nullptr);
    // A clean end (the program closes, any question answered): the journal goes.
    ~TownJournal() override;

    // The town just put in the document lies on a picture read from a file: how to find it again.
    void setPictureBase(const JournalBase& base);
    // Goes on writing a journal the document was just brought back from: its folder, held by
    // `lock`, whose first `goodBytes` bytes are kept, holding `pictures` already.
    void adopt(const QString& folder, std::unique_ptr<QLockFile> lock, qint64 goodBytes, const JournalHeader& header,
               const std::set<QByteArray>& pictures);
    // The user closes the town without saving it: its journal goes now.
    void discard();
    // Returns once everything journaled so far is on disk.
    void drain();
    // While one lives, the document's changes are not journaled (a journal being replayed).
    class Pause {
    public:
        explicit Pause(TownJournal& journal) : journal_(journal) { ++journal_.paused_; }
        ~Pause() { --journal_.paused_; }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        TownJournal& journal_;
    };

    // The folder of the journal being written; empty until the town's first change.
    const QString& folder() const { return folder_; }

signals:
    // Every entry of this journal up to `entries` (its steps, undos and redos) is on disk.
    void flushed(int entries);
    // The journal cannot be written; the town goes on without one until it is replaced or saved.
    void failed(const QString& why);

private:
    void townReplaced();
    void stepEnded(const QString& name, const std::vector<ItemEdit>& made, bool kept);
    void saved();
    // An undo (back) or redo went through the history.
    void moved(bool back);
    // Posts one entry, starting the journal first when it has none yet.
    // `make` runs on the writer's thread with the names of the pictures written so far.
    void post(std::function<QByteArray(std::set<QByteArray>& written)> make);
    bool start();
    void openWriter(qint64 keepBytes);
    // Stops writing; the journal's folder goes too, or only its journal (the base copy stays).
    void close(bool wholeFolder);
    void takeSnapshot();

    TownDocument& document_;
    QString recoveryFolder_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<JournalWriter> writer_;
    struct Written; // what the writer's thread has written already (pictures by name)
    std::shared_ptr<Written> written_;
    JournalHeader header_;
    std::optional<JournalSnapshot> snapshot_; // the items when the journal began, written first
    bool broken_ = false;                     // failed: nothing more until the town is replaced or saved
    int paused_ = 0;
    // Steps of the history this journal holds, that undo and redo can go through.
    int undoable_ = 0;
    int redoable_ = 0;
};

} // namespace burgolan::journal
