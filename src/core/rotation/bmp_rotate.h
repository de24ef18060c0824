#pragma once
// Turning a building bitmap by an arbitrary angle. The arithmetic is kept exactly as the editor has
// always done it (a 6.28 turn constant, single-precision angles, the radius rounded before the turn,
// halves to even), because towns are drawn with these exact pixels.
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGui/qrgb.h>

namespace burgolan {

// Background of the rotation surfaces; also the transparent colour of building bitmaps.
inline constexpr QRgb kRotationBackground = 0xFFFF00FF; // RGB(255, 0, 255)

// Rotates `source` into `destination` by `theta` radians counterclockwise on screen, by inverse
// mapping about the two centres with four-fold symmetry. `destination` is sized and cleared by the
// caller (normally to kRotationBackground); only the pixels the mapping reaches are written, and
// source points outside `source` leave their destination pixel untouched. Any source format is
// accepted; a destination that is not Format_RGB32 is converted to it first. A non-finite theta
// writes nothing. The angle-free part of the arithmetic is cached per thread (12 bytes per offset,
// at most 512 x 512 offsets), built on first use and when a larger picture comes.
void bmp_rotate(const QImage& source, QImage& destination, float theta);

// Size of the rotation result for a width x height building turned by `degrees`:
// 0 keeps it, 90 swaps the sides, any other angle gives a square of side
// floor(sqrt(width^2 + height^2) + 1).
QSize rotatedSize(int width, int height, int degrees);

// Which way a building turns. None (before the first turn) turns as Clockwise does.
enum class TurnDirection { None, Clockwise, Counterclockwise };

// Angle in radians for `degrees` in `direction`: counterclockwise turns by the angle, any other
// direction clockwise, made as a counterclockwise turn by 360 - degrees. A full turn is 6.28,
// and the result is rounded to single precision.
float rotationTheta(int degrees, TurnDirection direction);

// The whole rotation of a building: a destination of rotatedSize(entrySize) filled with
// kRotationBackground, then bmp_rotate of `source` by rotationTheta. The size comes from the
// palette entry, not from `source`: after a failed reload the source is the picture box, which
// may have grown with an earlier turn. Always starts from `source`, so turns never accumulate.
QImage rotateBuilding(const QImage& source, QSize entrySize, int degrees, TurnDirection direction);

} // namespace burgolan
