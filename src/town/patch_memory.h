#pragma once
// Where the undo history's old pixels live, and how their memory goes back to the system when
// steps are dropped. Freed heap memory stays with the allocator unless it is trimmed, so a
// history that once held many small patches would keep their memory resident for good.
#include <QImage>

#include <cstdint>

namespace burgolan {

// Patches this large get an anonymous mapping of their own, unmapped the moment they go.
inline constexpr std::int64_t kOwnMappingBytes = std::int64_t(256) << 10;

// An uninitialised image of `size` in `format` for a patch: in its own mapping when it is large,
// on the heap otherwise. Null when there is no memory for it.
QImage allocatePatchPixels(QSize size, QImage::Format format);

// Counts the bytes of patches let go and hands free heap memory back to the system once enough
// has gone (trimming walks the whole heap, so not after every small drop), or at once for a
// cleared history.
class FreedPatchMemory {
public:
    static constexpr std::int64_t kTrimEvery = std::int64_t(8) << 20;

    void dropped(std::int64_t bytes);
    void cleared();

private:
    std::int64_t sinceTrim_ = 0;
};

} // namespace burgolan
