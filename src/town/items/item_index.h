#pragma once
// Which items lie near a rectangle, at a cost that follows the items there, not how many the
// town holds: the town is cut into square cells, and each cell lists the items whose areas
// reach into it.
#include <QRect>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace burgolan {

using ItemId = std::uint64_t;

class ItemIndex {
public:
    static constexpr int kCell = 512;

    void clear() { cells_.clear(); }
    void insert(ItemId id, const std::vector<QRect>& areas);
    void erase(ItemId id, const std::vector<QRect>& areas);
    // Every item listed in a cell `area` touches, each once, in increasing id order. Some may
    // not reach `area` itself; callers check their areas.
    std::vector<ItemId> near(const QRect& area) const;

private:
    template <class F>
    void forCells(const QRect& area, F&& f) const;
    static std::uint64_t key(int column, int row)
    {
        return std::uint64_t(std::uint32_t(row)) << 32 | std::uint32_t(column);
    }

    std::unordered_map<std::uint64_t, std::vector<ItemId>> cells_;
};

} // namespace burgolan
