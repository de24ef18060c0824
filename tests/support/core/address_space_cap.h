#pragma once
// Caps the process's address space a little above what it uses now, so that a test can show
// what happens when an allocation fails. The cap goes with the object.
#include "support/core/process_memory.h"

#include <sys/resource.h>

namespace burgolan::test {

class AddressSpaceCap {
public:
    explicit AddressSpaceCap(qint64 headroom)
    {
        const qint64 used = virtualBytes();
        if (used <= 0 || getrlimit(RLIMIT_AS, &previous_) != 0)
            return;
        rlimit capped = previous_;
        capped.rlim_cur = rlim_t(used + headroom);
        active_ = setrlimit(RLIMIT_AS, &capped) == 0;
    }
    ~AddressSpaceCap() { lift(); }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

    // Whether the cap is in force; a test without it shows nothing.
    bool active() const { return active_; }
    // Takes the cap away before the object goes, so the test's own checks can allocate freely.
    void lift()
    {
        if (active_)
            setrlimit(RLIMIT_AS, &previous_);
        active_ = false;
    }

private:
    rlimit previous_{};
    bool active_ = false;
};

} // namespace burgolan::test
