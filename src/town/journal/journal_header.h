#pragma once
// What a recovery journal's first record says: the base the town's items lie on, known again
// without keeping its pixels (a new town's size and colour, or the file its picture was read from
// with that file's size, modification time and the pixels' hash), and the file the town belongs to.
#include <QRgb>
#include <QSize>
#include <QString>

#include <optional>

namespace burgolan::journal {

struct JournalBase {
    QSize size;
    std::optional<QRgb> colour; // a base of one colour: nothing else is needed
    QString path;               // the file the base picture was read from
    QString member;             // in a Burgolan town file: the member holding it; empty for a picture file
    qint64 bytes = 0;           // the file's size and modification time (ms since 1970) when it was read
    qint64 modified = 0;
    quint64 pixelsXxh3 = 0;     // pixelsXxh3() of the base picture
};

struct JournalHeader {
    int version = 0;
    JournalBase base;
    QString fileName; // the file the town was opened from or last saved to; empty for a new town
    qint64 pid = 0;   // the program that wrote it
};

QByteArray encodeHeader(const JournalHeader& header);

// The header in `payload`, or nullopt with the reason in `error`; `newer` says the journal was
// written in a newer format than this program reads.
std::optional<JournalHeader> decodeHeader(const QByteArray& payload, QString& error, bool& newer);

} // namespace burgolan::journal
