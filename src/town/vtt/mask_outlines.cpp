// Tracing: every side between an opaque pixel and a clear one is an edge, directed so that the
// opaque pixel lies on its right. At each corner as many edges leave as arrive, so the edges
// form closed loops; walking one, the next edge is the one leaving the corner that turns the
// most to the right, which at a corner where two opaque pixels meet diagonally keeps them apart
// (and so no loop touches itself there).
#include "town/vtt/mask_outlines.h"
#include "town/vtt/outline_simplify.h"

#include <QRect>

#include <array>
#include <cstdint>
#include <cstring>

namespace burgolan {

namespace {

// Headings: east, south, west, north (y down); a right turn is the next one.
constexpr std::array<QPoint, 4> kStep{QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)};
// The tracer's mark of an edge walked, per heading, in a corner's byte (bit 0 is opacity).
constexpr std::uint8_t walkedBit(int heading) { return std::uint8_t(2u << heading); }

// Whether an edge leaves corner (x, y) heading `heading`: the four pixels about the corner are
// (x-1, y-1), (x, y-1) above and (x-1, y), (x, y) below.
bool leaves(const OpacityMask& mask, int x, int y, int heading)
{
    switch (heading) {
    case 0: return mask.opaque(x, y) && !mask.opaque(x, y - 1);         // top of (x, y)
    case 1: return mask.opaque(x - 1, y) && !mask.opaque(x, y);         // right of (x-1, y)
    case 2: return mask.opaque(x - 1, y - 1) && !mask.opaque(x - 1, y); // bottom of (x-1, y-1)
    default: return mask.opaque(x, y - 1) && !mask.opaque(x - 1, y - 1); // left of (x, y-1)
    }
}

// The loop that starts along the edge leaving `start` heading `heading`, its turning corners.
QPolygon walkLoop(OpacityMask& mask, QPoint start, int heading)
{
    QPolygon corners;
    QPoint at = start;
    int going = heading;
    while (true) {
        mask.corner(at.x(), at.y()) |= walkedBit(going);
        at += kStep[going];
        int next = going;
        for (int turn : {1, 0, 3})
            if (leaves(mask, at.x(), at.y(), (going + turn) % 4)) {
                next = (going + turn) % 4;
                break;
            }
        if (next != going)
            corners.push_back(at);
        if (at == start && next == heading)
            break;
        going = next;
    }
    return corners;
}

// Whether the eight bytes at `bytes` are all 0.
bool clearRun(const std::uint8_t* bytes)
{
    std::uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    return eight == 0;
}

// Twice the loop's signed area: above 0 for an outer outline (clockwise on screen).
std::int64_t twiceArea(const QPolygon& loop)
{
    std::int64_t sum = 0;
    for (qsizetype k = 0; k < loop.size(); ++k) {
        const QPoint a = loop[k], b = loop[(k + 1) % loop.size()];
        sum += std::int64_t(a.x()) * b.y() - std::int64_t(b.x()) * a.y();
    }
    return sum;
}

// The centre of the pixel right of the loop's first edge (inside it, never on an outline).
QPointF insidePoint(const QPolygon& loop)
{
    const QPoint a = loop[0], b = loop[1];
    const QPoint along((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
    const QPoint right(-along.y(), along.x());
    return QPointF(a) + QPointF(along) * 0.5 + QPointF(right) * 0.5;
}

} // namespace

std::vector<QPolygon> tracedOutlines(OpacityMask& mask)
{
    std::vector<QPolygon> loops;
    const int width = mask.width();
    for (int y = 0; y <= mask.height(); ++y) {
        const std::uint8_t* below = mask.row(y); // the last row is clear
        const std::uint8_t* above = y > 0 ? mask.row(y - 1) : nullptr;
        for (int x = 0; x <= width; ++x) {
            // A wall's square is mostly clear: corners with no opaque pixel about them (nor a mark)
            // are passed eight at a time.
            if (x + 8 <= width + 1 && clearRun(below + x) && (!above || clearRun(above + x)) &&
                (x == 0 || (!(below[x - 1] & OpacityMask::kOpaque) && !(above && (above[x - 1] & OpacityMask::kOpaque))))) {
                x += 7;
                continue;
            }
            for (int heading = 0; heading < 4; ++heading)
                if (!(mask.corner(x, y) & walkedBit(heading)) && leaves(mask, x, y, heading))
                    loops.push_back(walkLoop(mask, QPoint(x, y), heading));
        }
    }
    return loops;
}

std::vector<QPolygonF> maskOutlines(OpacityMask& mask, MaskHoles holes, double tolerance)
{
    std::vector<QPolygon> loops = tracedOutlines(mask);
    if (holes == MaskHoles::Filled) {
        std::vector<QPolygon> outer;
        for (QPolygon& loop : loops)
            if (twiceArea(loop) > 0)
                outer.push_back(std::move(loop));
        // An outline inside another stands in a courtyard: the other holds it.
        std::vector<QRect> bounds;
        for (const QPolygon& loop : outer)
            bounds.push_back(loop.boundingRect());
        std::vector<bool> held(outer.size(), false);
        for (std::size_t k = 0; k < outer.size(); ++k) {
            const QPointF inside = insidePoint(outer[k]);
            for (std::size_t other = 0; other < outer.size() && !held[k]; ++other)
                held[k] = other != k && bounds[other].contains(bounds[k]) &&
                          QPolygonF(outer[other]).containsPoint(inside, Qt::OddEvenFill);
        }
        loops.clear();
        for (std::size_t k = 0; k < outer.size(); ++k)
            if (!held[k])
                loops.push_back(std::move(outer[k]));
    }
    std::vector<QPolygonF> outlines;
    outlines.reserve(loops.size());
    for (const QPolygon& loop : loops)
        outlines.push_back(simplifiedOutline(loop, tolerance));
    return outlines;
}

} // namespace burgolan
