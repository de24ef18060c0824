#pragma once
// Drawing through see-through sheets, a square of the town at a time. Qt smooths the same drawing
// a shade differently when it is shifted by some pixels, or drawn onto a picture of another size,
// so a sheet is always a whole square standing at the square's corner, whatever part of it is
// drawn: a part drawn alone gives exactly the pixels the whole gives there.
#include <QRect>

#include <functional>

class QPainter;

namespace burgolan {

inline constexpr int kSheetSquare = 512;

// Draws `area` square by square: `draw` paints onto a clear sheet (in town coordinates, clipped
// to `part`, the square's share of `area`), which is then laid over `painter` at `opacity`.
// Sheets may be drawn within sheets. Without memory for a sheet nothing is drawn.
void drawOnSquareSheets(QPainter& painter, const QRect& area, double opacity,
                        const std::function<void(QPainter& sheet, const QRect& part)>& draw);

} // namespace burgolan
