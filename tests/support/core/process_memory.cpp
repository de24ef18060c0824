#include "support/core/process_memory.h"

#include <QFile>

#include <unistd.h>

namespace burgolan::test {
namespace {

// Field `index` of /proc/self/statm (pages), in bytes.
qint64 statmBytes(int index)
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(index).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

qint64 statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

qint64 virtualBytes()
{
    return statmBytes(0);
}

qint64 residentBytes()
{
    return statmBytes(1);
}

bool resetResidentPeak()
{
    // Linux starts VmHWM afresh when "5" is written to clear_refs.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace burgolan::test
