#pragma once
// Where the letters of a line of text go when it is set along a curve: each letter's middle on
// the curve (or beside it, at a distance), turned to the curve's direction there. The reading
// direction is chosen once for the whole line, from the span it covers, so that it reads left to
// right on the page: never upside down, never mirrored, whatever way the curve was drawn.
#include "core/curve/path_curve.h"

#include <QPointF>

#include <vector>

namespace burgolan {

// The curve as one line of points with the distance along it to each.
class CurveLine {
public:
    explicit CurveLine(const std::vector<CurveSpan>& spans, bool closed = false);

    double length() const { return along_.empty() ? 0 : along_.back(); }
    bool empty() const { return points_.size() < 2; }
    // The point `s` along the curve, and the direction there (a unit vector). Past an open
    // curve's ends the line goes straight on; a closed one goes round again.
    QPointF pointAt(double s) const;
    QPointF directionAt(double s) const;
    // How far along the curve its point nearest `p` lies.
    double nearestAlong(QPointF p) const;

private:
    std::size_t pieceAt(double& s) const;

    std::vector<QPointF> points_;
    std::vector<double> along_;
    bool closed_ = false;
};

enum class CurveSide { Centre, Above, Below };

// A letter's place: its middle on its baseline's side of the curve, turned by `degrees`
// (clockwise on the page, as QPainter::rotate turns).
struct LetterPlace {
    QPointF middle;
    double degrees = 0;
};

struct CurveText {
    std::vector<LetterPlace> letters; // in the text's order
    bool reversed = false;            // read against the curve's own direction
};

// Letters of the given advances (in order), their line centred `centre` along the curve, their
// baselines `offset` from it (positive: above the text as read, towards its ascenders).
CurveText setAlongCurve(const CurveLine& curve, const std::vector<double>& advances, double centre, double offset);

} // namespace burgolan
