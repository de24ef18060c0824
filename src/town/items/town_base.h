#pragma once
// What lies under every item: a new town's one colour (which costs no memory), or the opened
// picture's pixels, kept only in the tiles that items have drawn over. A tile is taken from the
// town before the first item draws on it, while the town still shows the base there.
#include <QImage>
#include <QRect>

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace burgolan {

class TownBase {
public:
    static constexpr int kTile = 256;

    // A base of one colour, or (without one) of the town's own pixels as they are now.
    void reset(QSize town, std::optional<QRgb> colour);

    // Keeps the base pixels of every tile `area` touches that is not kept yet, from `town`,
    // which must still show the base there. False when there is no memory for a tile.
    bool keep(const QImage& town, const QRect& area);

    // Puts the base back into `area` of `town` (the tiles it touches must be kept).
    void restore(QImage& town, const QRect& area) const { restore(town, area, QPoint(0, 0)); }
    // The same into `picture`, whose pixel (0, 0) is town pixel `origin`. Where no item drew, no
    // tile is kept and nothing is put back: the picture must show the town's pixels there.
    void restore(QImage& picture, const QRect& area, QPoint origin) const;

    std::optional<QRgb> colour() const { return colour_; }
    std::int64_t keptBytes() const { return keptBytes_; }

private:
    std::uint64_t key(int column, int row) const { return std::uint64_t(row) << 32 | std::uint32_t(column); }

    QSize town_;
    std::optional<QRgb> colour_;
    std::unordered_map<std::uint64_t, QImage> tiles_;
    std::int64_t keptBytes_ = 0;
};

} // namespace burgolan
