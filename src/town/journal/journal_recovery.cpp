#include "town/journal/journal_recovery.h"

#include "core/files/bmp/town_image.h"
#include "core/files/row_hashes.h"
#include "town/drawing_style.h"
#include "town/files/town_reader.h"
#include "town/journal/first_format.h"
#include "town/journal/journal_format.h"
#include "town/journal/journal_work.h"
#include "town/journal/plain_entries.h"
#include "town/journal/town_journal.h"
#include "town/town_document.h"
#include "town/town_file/picture_budget.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLockFile>

#include <algorithm>
#include <map>
#include <utility>

namespace burgolan::journal {

namespace {

// A journal is read whole; one larger than this is not one of ours.
constexpr qint64 kMaxJournalBytes = qint64(4) << 30;

} // namespace

QString recoveryFolderProblem(const QString& recoveryFolder)
{
    const QFileInfo info(recoveryFolder);
    const QString shown = QDir::toNativeSeparators(recoveryFolder);
    if (info.isSymLink())
        return QStringLiteral("The recovery folder %1 is a symbolic link: no town is recovered from it or journaled into it.")
            .arg(shown);
    if (info.exists() && !info.isDir())
        return QStringLiteral("The recovery folder %1 is not a folder: no town is recovered from it or journaled into it.")
            .arg(shown);
    return {};
}

std::unique_ptr<QLockFile> lockLeftJournal(const QString& folder)
{
    if (!isPlainFolder(folder))
        return nullptr;
    // QLockFile reads a lock it cannot take (and its companion while it removes a stale one): a
    // pipe or link by either name is not a lock of ours.
    const QString lockPath = QDir(folder).filePath(QLatin1String(kLockFile));
    for (const QString& path : {lockPath, lockPath + QLatin1String(".rmlock")})
        if (entryExists(path) && !isPlainFile(path))
            return nullptr;
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    // A live program holds its own journals; a crashed one's lock is stale and goes.
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

std::vector<LeftJournal> journalsLeft(const QString& recoveryFolder)
{
    std::vector<LeftJournal> left;
    if (!isPlainFolder(recoveryFolder))
        return left;
    const QDir recovery(recoveryFolder);
    std::vector<std::pair<QDateTime, QString>> found; // by the journal's last change
    const QStringList names = recovery.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString folder = recovery.filePath(name);
        std::unique_ptr<QLockFile> lock = lockLeftJournal(folder);
        if (!lock)
            continue;
        const QString journal = QDir(folder).filePath(QLatin1String(kJournalFile));
        if (!entryExists(journal))
            removeJournalFolder(folder, lock);
        else if (isPlainFile(journal))
            found.emplace_back(QFileInfo(journal).lastModified(), folder);
        // The lock goes here: a journal waiting for its answer holds nothing open.
    }
    // The latest first. A folder's own time is no guide: each start locks and unlocks in it.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [changed, folder] : found)
        left.push_back({std::move(folder)});
    return left;
}

JournalReading readJournal(const QString& folder)
{
    JournalReading reading;
    const PlainFile file = readPlainFile(QDir(folder).filePath(QLatin1String(kJournalFile)), kMaxJournalBytes);
    reading.lastChange = file.lastModified;
    switch (file.problem) {
    case PlainFile::Problem::None:
        break;
    case PlainFile::Problem::NotPlain:
        reading.problem = QStringLiteral("It is not a plain file.");
        return reading;
    case PlainFile::Problem::TooLarge:
        reading.problem = QStringLiteral("It is larger than any journal Burgolan writes.");
        return reading;
    case PlainFile::Problem::Unreadable:
        reading.problem = QStringLiteral("It cannot be read: %1").arg(file.why);
        return reading;
    }
    const ReadRecords records = readRecords(file.bytes);
    if (!records.isJournal || records.records.empty() || records.records.front().kind != RecordKind::Header) {
        reading.problem = QStringLiteral("It holds nothing that can be recovered.");
        return reading;
    }
    reading.header = decodeHeader(records.records.front().payload, reading.problem, reading.newer);
    if (!reading.header)
        return reading;
    reading.damaged = records.damaged;
    reading.goodBytes = records.goodBytes;

    std::map<QString, QByteArray> pictures;
    // Each picture's size is held against the town's before it is decoded, as a town file's is.
    PictureBudget budget(reading.header->base.size);
    const MemberLoader load = [&pictures, &budget](const QString& name, QString& why) {
        QImage picture;
        const auto found = pictures.find(name);
        if (found == pictures.end()) {
            why = QStringLiteral("the picture %1 is missing").arg(name);
            return picture;
        }
        QBuffer buffer(&found->second);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        const QSize size = reader.size();
        if (!size.isValid()) {
            why = QStringLiteral("the picture %1 cannot be read").arg(name);
        } else if (const std::optional<QString> refusal = budget.admit(QStringLiteral("the picture %1").arg(name), size,
                                                                       found->second.size())) {
            why = *refusal;
        } else if (!reader.read(&picture)) {
            why = QStringLiteral("the picture %1 cannot be read").arg(name);
        }
        return picture;
    };
    // A journal of the first format is read into today's edits, whole or not at all.
    std::optional<FirstFormatReader> firstFormat;
    if (reading.header->version == kFirstFormatVersion)
        firstFormat.emplace();
    qint64 usedBytes = kMagicBytes;
    for (std::size_t k = 0; k < records.records.size(); ++k) {
        const Record& record = records.records[k];
        QString why;
        bool used = true;
        switch (record.kind) {
        case RecordKind::Header:
            used = k == 0;
            break;
        case RecordKind::Picture: {
            QByteArray name;
            QByteArray png;
            used = splitPicturePayload(record.payload, name, png);
            if (used) {
                pictures[QString::fromUtf8(name)] = png;
                reading.pictures.insert(name);
            }
            break;
        }
        case RecordKind::Snapshot:
            used = !reading.snapshot && reading.entries.empty()
                   && (reading.snapshot = firstFormat ? firstFormat->snapshot(record.payload, load, why)
                                                      : decodeSnapshot(record.payload, load, why))
                          .has_value();
            break;
        case RecordKind::Step: {
            std::optional<JournalStep> step =
                firstFormat ? firstFormat->step(record.payload, load, why) : decodeStep(record.payload, load, why);
            used = step.has_value();
            if (used)
                reading.entries.emplace_back(std::move(*step));
            break;
        }
        case RecordKind::Undo:
            reading.entries.emplace_back(UndoEntry{});
            break;
        case RecordKind::Redo:
            reading.entries.emplace_back(RedoEntry{});
            break;
        }
        if (!used && firstFormat) {
            // Its edits after this one could not be named by today's ids: none is replayed.
            JournalReading refused;
            refused.problem = QStringLiteral("It was written by an earlier Burgolan and cannot be read into this "
                                             "one's form: %1")
                                  .arg(why);
            refused.lastChange = reading.lastChange;
            return refused;
        }
        if (!used) {
            // Whole but unreadable: it and everything after it are left out, as a torn end is.
            reading.damaged = true;
            reading.goodBytes = usedBytes;
            break;
        }
        usedBytes += kFrameBytes + record.payload.size();
        if (record.kind == RecordKind::Header || record.kind == RecordKind::Snapshot)
            reading.startBytes = usedBytes;
        else if (record.kind != RecordKind::Picture)
            reading.entryEnds.push_back(usedBytes);
    }
    leaveOutPastWork(reading);
    return reading;
}

FoundBase findBase(const QString& folder, const JournalBase& base)
{
    FoundBase found;
    if (base.colour) {
        found.picture = createTownImage(base.size.width(), base.size.height(), *base.colour);
        if (!found.picture)
            found.why = QStringLiteral("There is not enough memory for a town of %1 x %2 pixels.")
                            .arg(base.size.width())
                            .arg(base.size.height());
        return found;
    }
    // The copy kept beside the journal first: it is the file as it was read, whatever was saved
    // over its name since.
    const QString kept = QDir(folder).filePath(QLatin1String(kBaseCopy));
    for (const QString& path : {kept, base.path}) {
        // The copy is ours only as a file of our folder; the picture's own name may be a link.
        if (path == kept ? !isPlainFile(path) : !QFileInfo(path).isFile())
            continue;
        // Over the background the window opens pictures over, so that the same pixels come back.
        TownReadResult read = readTownFile(path, DrawingStyle().BackColor.rgb());
        if (!read.ok())
            continue;
        std::optional<QImage> picture;
        if (base.member.isEmpty() && !read.items) {
            picture = std::move(read.image);
        } else if (!base.member.isEmpty() && read.items && read.baseMember == base.member) {
            // A town file's base: its items' base, put back where they drew over it.
            picture = std::move(read.image);
            read.items->base().restore(*picture, picture->rect());
        }
        if (picture && picture->size() == base.size && pixelsXxh3(*picture) == base.pixelsXxh3) {
            found.picture = std::move(picture);
            return found;
        }
    }
    found.changed = true;
    found.why = QFileInfo::exists(base.path)
                    ? QStringLiteral("The picture the town was drawn on, %1, has changed since.").arg(QDir::toNativeSeparators(base.path))
                    : QStringLiteral("The picture the town was drawn on, %1, is gone.").arg(QDir::toNativeSeparators(base.path));
    return found;
}

namespace {

// Makes one step's edits in the open step of `document`; false (with `error`) where the town
// does not answer as it did when the step was made.
bool replayEdits(TownDocument& document, const JournalStep& step, QString& error, bool& changedAny)
{
    changedAny = false;
    for (const ItemEdit& edit : step.edits) {
        // A drag's moves of an item one by one, as it made them.
        if (const auto* move = std::get_if<MoveItem>(&edit); move && move->moves.size() > 1) {
            for (const QPoint& distance : move->moves) {
                if (!document.apply(MoveItem{move->id, {distance}})) {
                    error = QStringLiteral("The step “%1” does not replay as it was made.").arg(step.name);
                    return false;
                }
                changedAny = true;
            }
            continue;
        }
        // An added item takes the id it was given when the step was made.
        if (!document.apply(edit)) {
            error = QStringLiteral("The step “%1” does not replay as it was made.").arg(step.name);
            return false;
        }
        changedAny = true;
    }
    return true;
}

} // namespace

bool replayJournal(TownDocument& document, QImage base, std::optional<QRgb> colour, const JournalReading& reading,
                   QString& error, std::size_t& replayed)
{
    replayed = 0;
    const QString fileName = reading.header ? reading.header->fileName : QString();
    TownItems items;
    items.reset(base.size(), colour);
    if (reading.snapshot && !items.restore(base, reading.snapshot->layers, reading.snapshot->items, reading.snapshot->counters)) {
        error = QStringLiteral("The items as they stood when the journal began cannot be put back.");
        return false;
    }
    document.replaceTown(std::move(base), std::move(items), fileName);
    for (const JournalEntry& entry : reading.entries) {
        if (std::holds_alternative<UndoEntry>(entry) || std::holds_alternative<RedoEntry>(entry)) {
            const bool back = std::holds_alternative<UndoEntry>(entry);
            if (back ? !document.canUndo() : !document.canRedo()) {
                error = QStringLiteral("An %1 does not replay as it was made.").arg(back ? QStringLiteral("undo") : QStringLiteral("redo"));
                return false;
            }
            back ? document.undo() : document.redo();
        } else {
            const JournalStep& step = std::get<JournalStep>(entry);
            // A step replayed half way is taken back: the town holds the entries before it.
            document.beginEdit(step.name);
            bool changedAny = false;
            const bool whole = replayEdits(document, step, error, changedAny);
            document.endEdit();
            if (!whole) {
                if (changedAny)
                    document.undo();
                return false;
            }
        }
        ++replayed;
    }
    return true;
}

} // namespace burgolan::journal
