#include "town/journal/journal_format.h"

#include <QtEndian>

#include <isa-l/crc.h>

#include <cstring>

namespace burgolan::journal {

namespace {

quint32 frameCrc(const char* kindAndLength, const char* payload, qint64 length)
{
    quint32 crc = crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(kindAndLength), 12);
    return crc32_gzip_refl(crc, reinterpret_cast<const unsigned char*>(payload), std::uint64_t(length));
}

bool knownKind(quint32 kind)
{
    return kind >= quint32(RecordKind::Header) && kind <= quint32(RecordKind::Redo);
}

} // namespace

QByteArray frameRecord(RecordKind kind, const QByteArray& payload)
{
    QByteArray framed(kFrameBytes, Qt::Uninitialized);
    qToLittleEndian(quint32(kind), framed.data());
    qToLittleEndian(quint64(payload.size()), framed.data() + 4);
    qToLittleEndian(frameCrc(framed.constData(), payload.constData(), payload.size()), framed.data() + 12);
    framed.append(payload);
    return framed;
}

ReadRecords readRecords(const QByteArray& bytes)
{
    ReadRecords read;
    read.isJournal = bytes.size() >= kMagicBytes && std::memcmp(bytes.constData(), kMagic, kMagicBytes) == 0;
    if (!read.isJournal)
        return read;
    qint64 at = kMagicBytes;
    read.goodBytes = at;
    while (at < bytes.size()) {
        const char* frame = bytes.constData() + at;
        if (bytes.size() - at < kFrameBytes) {
            read.damaged = true;
            break;
        }
        const quint32 kind = qFromLittleEndian<quint32>(frame);
        const quint64 length = qFromLittleEndian<quint64>(frame + 4);
        if (!knownKind(kind) || length > quint64(kMaxRecordBytes) || qint64(length) > bytes.size() - at - kFrameBytes
            || qFromLittleEndian<quint32>(frame + 12) != frameCrc(frame, frame + kFrameBytes, qint64(length))) {
            read.damaged = true;
            break;
        }
        read.records.push_back({RecordKind(kind), bytes.mid(at + kFrameBytes, qsizetype(length))});
        at += kFrameBytes + qint64(length);
        read.goodBytes = at;
    }
    return read;
}

QByteArray picturePayload(const QByteArray& name, const QByteArray& png)
{
    QByteArray payload(2, Qt::Uninitialized);
    qToLittleEndian(quint16(name.size()), payload.data());
    return payload + name + png;
}

bool splitPicturePayload(const QByteArray& payload, QByteArray& name, QByteArray& png)
{
    if (payload.size() < 2)
        return false;
    const quint16 length = qFromLittleEndian<quint16>(payload.constData());
    if (payload.size() < 2 + length)
        return false;
    name = payload.mid(2, length);
    png = payload.mid(2 + length);
    return true;
}

} // namespace burgolan::journal
