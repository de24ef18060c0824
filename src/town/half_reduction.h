#pragma once
// The town halved each way, kept only around the part a view shows: views between 1/4 and 1/2
// read it, so a repaint costs about what a 1:1 repaint does. Scrolling reduces only the strips
// that come into sight (with a margin, so small scrolls reduce nothing), edits reduce only what
// they changed, and the pictures are kept between repaints and made anew only when a view
// needs more than they hold.
#include <QImage>
#include <QPoint>
#include <QRect>

namespace burgolan {

class HalfReduction {
public:
    // A picture holding the reduced pixels of `blocks` (in halved-town pixels; each the average
    // of the 2 x 2 town pixels it stands for, as reduceArea makes them) at blocks' place
    // relative to origin(). Reduces from `town` what it does not hold yet. `blocks` must lie
    // within the halved town.
    const QImage& cover(const QImage& town, const QRect& blocks);
    // Halved-town pixel held at the picture's (0, 0).
    QPoint origin() const { return held_.topLeft(); }
    // The halved-town pixels the picture holds.
    QRect held() const { return held_; }

    // Brings what is held up to date after the pixels of `changed` (town pixels) changed.
    void update(const QImage& town, const QRect& changed);
    // Forgets what is held (a new town); keeps the pictures' memory for the next one.
    void clear() { held_ = QRect(); }

private:
    QImage picture_;
    QImage spare_; // the next picture, filled from picture_ and the town as a view moves
    QRect held_;
};

} // namespace burgolan
