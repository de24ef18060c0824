#pragma once
// The dabs that join two pointer positions of a brush stroke, so that a fast drag paints one
// unbroken band instead of a row of separate dabs.
#include <QPointF>

#include <vector>

namespace burgolan {

// How far apart the joining dabs of a brush of `radius` lie: a quarter of its diameter, at
// least one pixel.
double dabSpacing(int radius);

// The centres strictly between `from` and `to`, evenly spaced at most dabSpacing(radius) apart
// and rounded to whole pixels (none when the two are that close already). With `includeEnd`, `to` itself comes last.
std::vector<QPointF> joiningDabs(QPointF from, QPointF to, int radius, bool includeEnd = false);

} // namespace burgolan
