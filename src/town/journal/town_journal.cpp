#include "town/journal/town_journal.h"

#include "core/files/png/png_picture_writer.h"
#include "town/journal/journal_format.h"
#include "town/journal/journal_recovery.h"
#include "town/journal/journal_writer.h"
#include "town/journal/plain_entries.h"
#include "town/town_document.h"
#include "platform/platform_links.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

#include <set>

namespace burgolan::journal {

struct TownJournal::Written {
    std::set<QByteArray> pictures;
};

namespace {

// The picture records a record needs that are not written yet, then the record itself.
QByteArray withPictures(std::set<QByteArray>& written, RecordKind kind, const EncodedRecord& encoded)
{
    QByteArray bytes;
    for (const PictureMember& member : encoded.pictures) {
        const QByteArray name = member.name.toUtf8();
        if (written.count(name))
            continue;
        const QByteArray png = png::encodePicturePng(member.picture);
        if (png.isEmpty())
            continue; // no memory: the record cannot be recovered, and says so when read
        bytes += frameRecord(RecordKind::Picture, picturePayload(name, png));
        written.insert(name);
    }
    return bytes + frameRecord(kind, encoded.payload);
}

} // namespace

TownJournal::TownJournal(TownDocument& document, QString recoveryFolder, QObject* parent)
    : QObject(parent), document_(document), recoveryFolder_(std::move(recoveryFolder))
{
    connect(&document_, &TownDocument::townReplaced, this, &TownJournal::townReplaced);
    connect(&document_, &TownDocument::stepEnded, this, &TownJournal::stepEnded);
    connect(&document_, &TownDocument::saved, this, &TownJournal::saved);
    connect(&document_, &TownDocument::undone, this, [this] { moved(true); });
    connect(&document_, &TownDocument::redone, this, [this] { moved(false); });
    townReplaced();
}

TownJournal::~TownJournal()
{
    close(true);
}

void TownJournal::townReplaced()
{
    if (paused_)
        return;
    close(true);
    header_ = {};
    header_.version = kFormatVersion;
    header_.pid = QCoreApplication::applicationPid();
    header_.fileName = document_.fileName();
    header_.base.size = document_.size();
    // A new town's base is its colour; an opened one says where its picture is (setPictureBase).
    header_.base.colour = document_.items().base().colour();
    broken_ = false;
    takeSnapshot();
}

void TownJournal::setPictureBase(const JournalBase& base)
{
    if (!folder_.isEmpty())
        return; // too late: the journal has begun
    header_.base = base;
    header_.base.colour.reset();
}

void TownJournal::takeSnapshot()
{
    undoable_ = 0;
    redoable_ = 0;
    snapshot_.reset();
    if (document_.items().count() > 0)
        snapshot_ = snapshotOf(document_.items());
}

void TownJournal::saved()
{
    if (paused_)
        return;
    // The town is safe in its file: nothing to recover until it changes again. The copy of the
    // base stays, for the next journal of the same town.
    close(false);
    broken_ = false;
    takeSnapshot();
}

void TownJournal::moved(bool back)
{
    if (paused_)
        return;
    int& from = back ? undoable_ : redoable_;
    int& to = back ? redoable_ : undoable_;
    if (from > 0) {
        --from;
        ++to;
        post([back](std::set<QByteArray>&) { return frameRecord(back ? RecordKind::Undo : RecordKind::Redo, {}); });
        return;
    }
    // Back past where this journal began (a save): it begins again from the items as they stand.
    close(false);
    takeSnapshot();
    post({});
}

void TownJournal::stepEnded(const QString& name, const std::vector<ItemEdit>& made, bool kept)
{
    if (paused_)
        return;
    // A kept step can be undone, within what the history keeps; one too large ended the history.
    undoable_ = kept ? std::min(undoable_ + 1, document_.history().index()) : 0;
    redoable_ = 0;
    JournalStep step{name, kept, made};
    post([step = std::move(step)](std::set<QByteArray>& written) {
        return withPictures(written, RecordKind::Step, encodeStep(step));
    });
}

void TownJournal::post(std::function<QByteArray(std::set<QByteArray>& written)> make)
{
    if (paused_ || broken_)
        return;
    if (!writer_ && !start())
        return;
    if (make)
        writer_->post([make = std::move(make), written = written_] { return make(written->pictures); });
}

bool TownJournal::start()
{
    if (folder_.isEmpty()) {
        const QString folder = QDir(recoveryFolder_).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
        auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QLatin1String(kLockFile)));
        lock->setStaleLockTime(0);
        // Never into a folder that a link or a file stands in for.
        const QString problem = recoveryFolderProblem(recoveryFolder_);
        if (!problem.isEmpty() || !QDir().mkpath(recoveryFolder_) || !QDir().mkdir(folder) || !lock->tryLock(0)) {
            broken_ = true;
            emit failed(problem.isEmpty() ? QStringLiteral("The recovery journal cannot be kept in %1.").arg(QDir::toNativeSeparators(folder))
                                          : QStringLiteral("The recovery journal cannot be kept. %1").arg(problem));
            return false;
        }
        folder_ = folder;
        lock_ = std::move(lock);
        written_ = std::make_shared<Written>();
        // A hard link (or a copy) keeps the base file as it was read, whatever is saved over its
        // name later.
        if (!header_.base.colour && !header_.base.path.isEmpty())
            keepSameContents(header_.base.path, QDir(folder_).filePath(QLatin1String(kBaseCopy)));
    }
    written_ = written_ ? written_ : std::make_shared<Written>();
    openWriter(0);
    // The header and the items as they stood come with the first entry.
    header_.fileName = document_.fileName();
    const QByteArray header = frameRecord(RecordKind::Header, encodeHeader(header_));
    std::optional<JournalSnapshot> snapshot = std::exchange(snapshot_, std::nullopt);
    writer_->post([header, snapshot = std::move(snapshot), written = written_]() mutable {
        if (!snapshot)
            return header;
        return header + withPictures(written->pictures, RecordKind::Snapshot, encodeSnapshot(*snapshot));
    });
    return true;
}

void TownJournal::adopt(const QString& folder, std::unique_ptr<QLockFile> lock, qint64 goodBytes,
                        const JournalHeader& header, const std::set<QByteArray>& pictures)
{
    close(true);
    folder_ = folder;
    lock_ = std::move(lock);
    header_ = header;
    snapshot_.reset();
    undoable_ = document_.history().index();
    redoable_ = document_.history().count() - undoable_;
    broken_ = false;
    written_ = std::make_shared<Written>();
    written_->pictures = pictures;
    openWriter(goodBytes);
}

void TownJournal::openWriter(qint64 keepBytes)
{
    // The writer's thread reports through this object's event loop.
    const auto flushed = [this](int entries) {
        QMetaObject::invokeMethod(this, [this, entries] { emit this->flushed(entries); }, Qt::QueuedConnection);
    };
    const auto failed = [this](const QString& why) {
        QMetaObject::invokeMethod(
            this,
            [this, why] {
                broken_ = true;
                emit this->failed(QStringLiteral("The recovery journal cannot be written: %1").arg(why));
            },
            Qt::QueuedConnection);
    };
    writer_ = std::make_unique<JournalWriter>(QDir(folder_).filePath(QLatin1String(kJournalFile)), keepBytes, flushed,
                                              failed);
}

void TownJournal::discard()
{
    close(true);
    broken_ = false;
    takeSnapshot();
}

void TownJournal::drain()
{
    if (writer_)
        writer_->drain();
}

void TownJournal::close(bool wholeFolder)
{
    writer_.reset(); // writes what was posted, then stops
    written_.reset();
    if (folder_.isEmpty())
        return;
    if (!wholeFolder) {
        QDir(folder_).remove(QLatin1String(kJournalFile));
        return;
    }
    removeJournalFolder(folder_, lock_);
    folder_.clear();
}

void removeJournalFolder(const QString& folder, std::unique_ptr<QLockFile>& lock)
{
    // Only a plain folder in a plain recovery folder is emptied: through a link, the files of
    // whatever folder it leads to would go. Removing a name never follows a link at it.
    if (!isPlainFolder(folder) || !isPlainFolder(QFileInfo(folder).path())) {
        lock.reset();
        return;
    }
    QDir files(folder);
    files.remove(QLatin1String(kJournalFile));
    files.remove(QLatin1String(kBaseCopy));
    lock.reset(); // unlocks and removes the lock file
    files.rmdir(folder);
}

} // namespace burgolan::journal
