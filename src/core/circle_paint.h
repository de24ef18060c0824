#pragma once
// The hard-edged circles brushes paint: a one-pixel rim and an optional solid interior, with no
// antialiasing, so painted colours stay exact in the saved picture.
#include <QColor>
#include <QPointF>
#include <QRect>

class QPainter;

namespace burgolan {

// Every pixel a circle of `radius` at (x, y) can touch, with room for the rim.
QRect circleBounds(double x, double y, double radius);

void paintCircle(QPainter& painter, QPointF centre, double radius, const QColor& rim, bool filled, const QColor& fill);

} // namespace burgolan
