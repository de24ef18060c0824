#pragma once
// A picture laid over the town at a place of its own (a building's picture, a label's sheet):
// drawn part by part, and what drawing it costs.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

namespace burgolan {

// Draws the part of `picture`, its top-left at `at`, inside `area`: only that part is read.
void drawPlacedPicture(QPainter& painter, const QImage& picture, QPoint at, const QRect& area);

// The estimated work of drawing it once on a town of `town` (see drawing_work.h): what lies
// outside the town costs nothing; a null picture, not read yet, counts as none.
double placedPictureWork(const QImage& picture, QPoint at, QSize town);

} // namespace burgolan
