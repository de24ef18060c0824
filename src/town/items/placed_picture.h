#pragma once
// A picture laid over the town at a place of its own (a building's picture, a label's sheet, a
// placed picture): drawn part by part, hit by its visible pixels, and what drawing it costs.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

namespace burgolan {

// Draws the part of `picture`, its top-left at `at`, inside `area`: only that part is read.
void drawPlacedPicture(QPainter& painter, const QImage& picture, QPoint at, const QRect& area);

// Whether town pixel `at` is one of the visible (not fully clear) pixels of `picture` placed at
// `topLeft`.
bool placedPictureContains(const QImage& picture, QPoint topLeft, QPoint at);

// Whether every pixel of `picture` is opaque or fully clear, so that it colours only opaque.
bool drawsOnlyOpaquePixels(const QImage& picture);

// The estimated work of drawing it once on a town of `town` (see drawing_work.h): what lies
// outside the town costs nothing; a null picture, not read yet, counts as none.
double placedPictureWork(const QImage& picture, QPoint at, QSize town);

} // namespace burgolan
