#include "town/changed_rects.h"

#include <cstdint>

namespace burgolan {

namespace {

// Rectangles of a stroke come in drawing order, so a neighbour is nearly always among the last
// few merged ones.
constexpr std::size_t kLookBack = 4;

std::int64_t area(const QRect& r)
{
    return r.isEmpty() ? 0 : std::int64_t(r.width()) * r.height();
}

struct Merged {
    QRect rect;
    std::int64_t covered = 0; // about how many pixels its members cover
    QRect last;               // its latest member
};

} // namespace

std::vector<QRect> mergeNeighbours(const std::vector<QRect>& rects)
{
    std::vector<Merged> merged;
    for (const QRect& rect : rects) {
        if (rect.isEmpty())
            continue;
        bool placed = false;
        const std::size_t first = merged.size() > kLookBack ? merged.size() - kLookBack : 0;
        for (std::size_t k = merged.size(); k-- > first;) {
            Merged& m = merged[k];
            // What the members cover together, counting this one's overlap with the latest once:
            // a diagonal chain of dabs covers a band, far less than its bounding box.
            const std::int64_t covered = m.covered + area(rect) - area(rect & m.last);
            const QRect both = m.rect | rect;
            if (m.rect.contains(rect) || 4 * area(both) <= 5 * covered) {
                m.rect = both;
                m.covered = covered;
                m.last = rect;
                placed = true;
                break;
            }
        }
        if (!placed)
            merged.push_back({rect, area(rect), rect});
    }
    std::vector<QRect> out;
    out.reserve(merged.size());
    for (const Merged& m : merged)
        out.push_back(m.rect);
    return out;
}

} // namespace burgolan
