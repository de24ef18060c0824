#include "core/rotation/bmp_rotate.h"

#include "core/files/convert_here.h"

#include "core/rotation/rotation_map.h"
#include "core/rotation/rotation_offsets.h"
#include "core/rotation/rotation_turn.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace burgolan {

namespace {

// How many offsets (i, 0..m) have a radius of at most `radius`: r(i, j) <= radius exactly when
// i^2 + j^2 <= radius^2 + radius, since no radius is a tie. The radius grows with j.
int radiusRunEnd(int i, int radius, int m)
{
    if (radius < 0)
        return 0;
    const long long room = (long long)radius * radius + radius - (long long)i * i;
    if (room < 0)
        return 0;
    long long end = std::min<long long>(m + 1, (long long)std::sqrt(double(room)) + 1);
    while (end > 0 && (end - 1) * (end - 1) > room)
        --end;
    while (end <= m && end * end <= room)
        ++end;
    return int(end);
}

} // namespace

void bmp_rotate(const QImage& source, QImage& destination, float theta)
{
    // A non-finite angle turns no offset to an integer one; the destination is left as it is.
    if (!std::isfinite(theta))
        return;
    // The local handle keeps the source intact even when it shares pixels with the destination:
    // writing detaches the destination.
    const QImage src = source.format() == QImage::Format_RGB32
                           ? source
                           : convertHere(source, QImage::Format_RGB32);
    if (destination.format() != QImage::Format_RGB32)
        destination = convertHere(destination, QImage::Format_RGB32);
    if (src.isNull() || destination.isNull())
        return;

    // Offsets -m..m from the destination centre on both axes. Along the larger half size index 0
    // is out of reach, and for an odd size also the last index: those pixels keep the background.
    const int m = std::max(destination.width() / 2, destination.height() / 2) - 1;
    if (m < 0)
        return;

    QRgb scratch = 0;
    const RotationFrame frame = RotationFrame::of(src, destination, m, &scratch);

    // |g| and |h| never exceed the radius, so every source point of an offset with a radius of at
    // most sourceReach lies inside the source. (g, h) lies within sqrt(1/2) of the exactly turned
    // offset, so every source point of an offset with a radius of sourceOut or more lies farther
    // from the source centre than any source pixel: outside.
    const int sourceReach = std::min({frame.ax, frame.sourceWidth - 1 - frame.ax, frame.ay,
                                      frame.sourceHeight - 1 - frame.ay});
    const double farthestX = std::max(frame.ax, frame.sourceWidth - 1 - frame.ax);
    const double farthestY = std::max(frame.ay, frame.sourceHeight - 1 - frame.ay);
    const int sourceOut =
        int(std::floor(std::sqrt(farthestX * farthestX + farthestY * farthestY) + 0.7072)) + 1;

    const RoundToNearestScope rounding;
    OffsetTurner turner(theta, m);
    std::vector<int> g(m + 1);
    std::vector<int> h(m + 1);
    std::vector<unsigned char> inside(m + 1);
    for (int i = 0; i <= m; ++i) {
        const int end = radiusRunEnd(i, sourceOut - 1, m);
        if (end == 0)
            break; // this row and every later one read only outside the source
        const int insideEnd = std::min(end, radiusRunEnd(i, sourceReach, m));
        turner.turnRow(i, end, g.data(), h.data());
        markInside(frame, g.data(), h.data(), insideEnd, end, inside.data());
        mapRow(frame, i, insideEnd, end, g.data(), h.data(), inside.data());
    }
}

QSize rotatedSize(int width, int height, int degrees)
{
    if (degrees == 0)
        return QSize(width, height);
    if (degrees == 90)
        return QSize(height, width);
    const double w = width;
    const double h = height;
    const int side = int(std::floor(std::sqrt(w * w + h * h) + 1.0));
    return QSize(side, side);
}

float rotationTheta(int degrees, TurnDirection direction)
{
    // 6.28 / 360 is a double and so is the product; only the result is stored as a single.
    // Multiplying in single precision instead would give a different single for some angles.
    const int turn = direction == TurnDirection::Counterclockwise ? degrees : 360 - degrees;
    return float((6.28 / 360.0) * double(turn));
}

QImage rotateBuilding(const QImage& source, QSize entrySize, int degrees, TurnDirection direction)
{
    QImage result(rotatedSize(entrySize.width(), entrySize.height(), degrees), QImage::Format_RGB32);
    result.fill(kRotationBackground);
    bmp_rotate(source, result, rotationTheta(degrees, direction));
    return result;
}

} // namespace burgolan
