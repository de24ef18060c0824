#pragma once
// The recovery journal's file: a few bytes saying what it is, then records, each framed with its
// kind, its length and a CRC-32, so that a record torn by a crash or damaged on disk is seen and
// it and everything after it are left out.
#include <QByteArray>
#include <QString>

#include <vector>

namespace burgolan::journal {

// The first bytes of every journal.
inline constexpr char kMagic[] = "BURGOLAN JOURNAL";
inline constexpr qsizetype kMagicBytes = sizeof kMagic - 1;
// What this program writes and reads; the header record says which a journal was written in.
// 1: items named by their place in the drawing order; 2: by ids that never change, each step as
// the edits it made.
inline constexpr int kFormatVersion = 2;
inline constexpr int kFirstFormatVersion = 1;
// Each record's frame before its payload: kind (4 bytes), payload length (8), CRC-32 (4).
inline constexpr qint64 kFrameBytes = 16;
// No record is larger: a length past it is damage.
inline constexpr qint64 kMaxRecordBytes = qint64(1) << 30;

enum class RecordKind : quint32 {
    Header = 1,   // the base the town lies on (JSON)
    Picture = 2,  // a picture the items name, once by content: name length, name, PNG
    Snapshot = 3, // the items as they stood when the journal began (JSON)
    Step = 4,     // one undo step (JSON)
    Undo = 5,
    Redo = 6,
};

// The record as it lies in the file.
QByteArray frameRecord(RecordKind kind, const QByteArray& payload);

struct Record {
    RecordKind kind;
    QByteArray payload;
};

struct ReadRecords {
    bool isJournal = false;     // the file starts as a journal does
    std::vector<Record> records; // every whole, undamaged record up to the first that is not
    qint64 goodBytes = 0;        // where the last good record ends
    bool damaged = false;        // bytes after goodBytes are torn or damaged
};

// The records of a journal's bytes, from the start up to the first torn or damaged one.
ReadRecords readRecords(const QByteArray& bytes);

// A picture record's payload, and back (false when it is not one).
QByteArray picturePayload(const QByteArray& name, const QByteArray& png);
bool splitPicturePayload(const QByteArray& payload, QByteArray& name, QByteArray& png);

} // namespace burgolan::journal
