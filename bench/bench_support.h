#pragma once
// Helpers shared by the benchmark programs: memory like a town's for baselines, and memory
// peaks. Timing and ratios are paired_ratio.h's.
#include "paired_ratio.h"

#include <QFile>

#include <sys/mman.h>

#include <cstdint>

namespace burgolan::bench {

// An anonymous mapping with transparent huge pages asked for, aligned to 2 MiB: the memory kind
// a town gets, for baselines that must first-touch memory the way a town does.
class HugePageBuffer {
public:
    explicit HugePageBuffer(std::size_t bytes)
    {
        constexpr std::size_t huge = std::size_t(2) << 20;
        length_ = (bytes + huge - 1) / huge * huge;
        raw_ = mmap(nullptr, length_ + huge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw_ == MAP_FAILED) {
            raw_ = nullptr;
            return;
        }
        const auto start = reinterpret_cast<std::uintptr_t>(raw_);
        data_ = reinterpret_cast<char*>((start + huge - 1) & ~(std::uintptr_t(huge) - 1));
        madvise(data_, length_, MADV_HUGEPAGE);
    }
    ~HugePageBuffer()
    {
        if (raw_)
            munmap(raw_, length_ + (std::size_t(2) << 20));
    }
    HugePageBuffer(const HugePageBuffer&) = delete;
    HugePageBuffer& operator=(const HugePageBuffer&) = delete;

    char* data() const { return data_; }

private:
    void* raw_ = nullptr;
    char* data_ = nullptr;
    std::size_t length_ = 0;
};

// A memory figure of this process from /proc/self/status ("VmRSS:", "VmHWM:"), in bytes.
inline long long statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Resident memory now.
inline long long residentBytes()
{
    return statusBytes("VmRSS:");
}

// Peak resident memory since the last resetPeakResident().
inline long long peakResidentBytes()
{
    return statusBytes("VmHWM:");
}

// Linux resets the VmHWM peak when "5" is written to clear_refs.
inline void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace burgolan::bench
