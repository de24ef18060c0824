#pragma once
// What this process holds in memory, read from /proc, for tests of how much a step allocates or
// gives back.
#include <QByteArray>

namespace burgolan::test {

// A field of /proc/self/status ("VmPeak:", "VmHWM:", "VmRSS:"), in KiB; -1 when unreadable.
qint64 statusKiB(const char* field);

// The address space (touched or not) and the resident memory, in bytes; -1 when unreadable.
qint64 virtualBytes();
qint64 residentBytes();

// Starts the resident peak (VmHWM) afresh; false where the kernel does not allow it.
bool resetResidentPeak();

} // namespace burgolan::test
