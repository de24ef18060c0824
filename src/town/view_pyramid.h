#pragma once
// Reduced copies of the town for zoomed-out views. Level k is the town reduced (4 << k) times
// each way by averaging, down to a single pixel; together they take about a fifteenth of the
// town's bytes. Built once when first needed, then kept current from the rectangles the document
// announces, so a zoomed-out frame reads about as many pixels as a 1:1 frame of the same view.
#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

namespace burgolan {

class ViewPyramid {
public:
    // Builds every level from `town` (Format_RGB32). `progress` (if given) hears how many of
    // kBuildSteps are done after each, the last once every level is made.
    void build(const QImage& town, const std::function<void(int done, int total)>& progress = {});
    static constexpr int kBuildSteps = 20;
    bool isBuilt() const { return !levels_.empty(); }
    void clear() { levels_.clear(); }

    // Brings every level up to date after the pixels of `changed` in `town` changed.
    void update(const QImage& town, const QRect& changed);

    int levelCount() const { return int(levels_.size()); }
    const QImage& level(int k) const { return levels_.at(std::size_t(k)); }
    // How many town pixels one pixel of level k stands for, each way.
    static int reduction(int k) { return 4 << k; }
    qint64 bytes() const;

private:
    std::vector<QImage> levels_;
};

// Writes into `reduced` the pixels of `area` (in reduced pixels) as averages of the factor x
// factor blocks of `source` they stand for; blocks cut by the source's edge average what they hold.
// Reduced pixel (x, y) stands for block (x, y) + origin, so a picture can hold part of a level.
void reduceArea(const QImage& source, QImage& reduced, int factor, const QRect& area, QPoint origin = {});

// The size of a picture reduced `factor` times each way (rounded up).
QSize reducedSize(QSize size, int factor);
// The reduced rectangle whose blocks hold every pixel of `rect` (non-negative coordinates).
QRect blocksOf(const QRect& rect, int factor);

// An unfilled Format_RGB32 picture of `size` for reduced pixels, on huge pages where it can be.
QImage viewPicture(QSize size);

// `source` reduced `factor` times each way (sizes rounded up).
QImage reduced(const QImage& source, int factor);
// Only the reduced pixels of `blocks` (in reduced pixels), as a picture of their own.
QImage reducedBlocks(const QImage& source, int factor, const QRect& blocks);

} // namespace burgolan
