#pragma once
// The outline that keeps a label readable over a busy town: every pixel within `width` pixels
// of a glyph pixel is covered in the halo colour, under the glyphs. The halo is the glyph
// coverage spread outwards (each pixel takes the strongest coverage within the distance), so it
// follows the glyphs exactly as they were drawn, hinting and antialiasing included.
#include <QColor>
#include <QImage>

namespace burgolan {

inline constexpr int kMaxHaloWidth = 4;

// True when offset (dx, dy) lies within a halo of `width` pixels: a disc, rounded so that a
// width of 1 takes the diagonal neighbours too.
bool withinHalo(int dx, int dy, int width);

// Puts a halo of `width` pixels (0: none, the sheet is left as it is) in `colour` under what
// `sheet` (Format_ARGB32_Premultiplied, transparent around the glyphs) holds. The sheet needs
// `width` transparent pixels around its ink for the halo to fit.
void addHalo(QImage& sheet, int width, const QColor& colour);

} // namespace burgolan
