#pragma once
// Qt's image readers refuse pictures past a process-wide allocation limit (128 MB unless set):
// a read sets the limit to what its picture needs, never leaving the readers without one.
#include <QImageReader>

#include <QtGlobal>

#include <algorithm>
#include <climits>

namespace burgolan {

// Sets Qt's process-wide image allocation limit for one read and puts it back afterwards.
class AllocationLimit {
public:
    explicit AllocationLimit(qint64 bytes) : saved_(QImageReader::allocationLimit())
    {
        const qint64 megabytes = bytes / (qint64(1) << 20) + 1;
        QImageReader::setAllocationLimit(int(std::min<qint64>(megabytes, INT_MAX)));
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(saved_); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int saved_;
};

} // namespace burgolan
