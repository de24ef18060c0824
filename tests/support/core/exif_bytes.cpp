#include "support/core/exif_bytes.h"

namespace burgolan::testing {
namespace {

void put16(QByteArray& out, quint32 v, bool big)
{
    if (big)
        out.append(char(v >> 8)).append(char(v));
    else
        out.append(char(v)).append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v, bool big)
{
    put16(out, big ? v >> 16 : v & 0xffff, big);
    put16(out, big ? v & 0xffff : v >> 16, big);
}

} // namespace

QByteArray exifEntry(quint16 tag, quint16 type, quint32 count, quint16 value, bool bigEndian)
{
    QByteArray entry;
    put16(entry, tag, bigEndian);
    put16(entry, type, bigEndian);
    put32(entry, count, bigEndian);
    put16(entry, value, bigEndian);
    put16(entry, 0, bigEndian);
    return entry;
}

QByteArray orientationEntry(quint16 value, bool bigEndian)
{
    return exifEntry(0x0112, 3, 1, value, bigEndian);
}

QByteArray exifData(const QByteArray& entries, bool bigEndian, int countOverride, quint32 directoryOffset,
                    quint32 nextDirectory)
{
    QByteArray data("Exif\0\0", 6);
    data.append(bigEndian ? "MM" : "II");
    put16(data, 42, bigEndian);
    put32(data, directoryOffset, bigEndian);
    put16(data, countOverride >= 0 ? quint32(countOverride) : quint32(entries.size() / 12), bigEndian);
    data.append(entries);
    put32(data, nextDirectory, bigEndian);
    return data;
}

QByteArray withApp1(const QByteArray& jpeg, const QByteArray& data, int lengthOverride)
{
    const int length = lengthOverride > 0 ? lengthOverride : int(data.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(char(length >> 8)).append(char(length));
    segment.append(data);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace burgolan::testing
