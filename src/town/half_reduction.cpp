#include "town/half_reduction.h"

#include "town/view_pyramid.h"

#include <QRegion>

#include <algorithm>
#include <cstring>

namespace burgolan {

namespace {

// The picture is at least `size`, and only grows: a repaint never allocates once a view of its
// size has been shown.
bool makeRoom(QImage& picture, QSize size)
{
    if (picture.width() >= size.width() && picture.height() >= size.height())
        return true;
    picture = viewPicture(size.expandedTo(picture.size()));
    return !picture.isNull();
}

void copyRows(const QImage& from, QPoint fromAt, QImage& to, const QRect& toArea)
{
    const std::size_t bytes = std::size_t(toArea.width()) * sizeof(QRgb);
    for (int y = 0; y < toArea.height(); ++y)
        std::memcpy(to.scanLine(toArea.top() + y) + toArea.left() * int(sizeof(QRgb)),
                    from.constScanLine(fromAt.y() + y) + fromAt.x() * int(sizeof(QRgb)), bytes);
}

} // namespace

const QImage& HalfReduction::cover(const QImage& town, const QRect& blocks)
{
    if (held_.contains(blocks))
        return picture_;
    // A view that scrolls gets an eighth more on every side, so that scrolling on a little needs
    // nothing new; one that jumped or zoomed gets only what it shows, so that its first frame
    // comes soonest.
    const bool scrolled = held_.intersects(blocks);
    const int marginX = scrolled ? blocks.width() / 8 + 8 : 0;
    const int marginY = scrolled ? blocks.height() / 8 + 8 : 0;
    const QRect halvedTown(QPoint(0, 0), reducedSize(town.size(), 2));
    const QRect area = blocks.adjusted(-marginX, -marginY, marginX, marginY) & halvedTown;
    if (!makeRoom(spare_, area.size())) {
        held_ = QRect();
        return picture_;
    }
    const QRect kept = held_ & area;
    if (!kept.isEmpty())
        copyRows(picture_, kept.topLeft() - held_.topLeft(), spare_, kept.translated(-area.topLeft()));
    for (const QRect& fresh : QRegion(area).subtracted(QRegion(kept)))
        reduceArea(town, spare_, 2, fresh.translated(-area.topLeft()), area.topLeft());
    std::swap(picture_, spare_);
    held_ = area;
    return picture_;
}

void HalfReduction::update(const QImage& town, const QRect& changed)
{
    const QRect blocks = blocksOf(changed, 2) & held_;
    if (!blocks.isEmpty())
        reduceArea(town, picture_, 2, blocks.translated(-held_.topLeft()), held_.topLeft());
}

} // namespace burgolan
