/*
 * Joins the flattened spans of a curve into one polyline measured by the distance along it, and
 * sets a line of letters on it. pieceAt turns a distance into a piece and the rest within it,
 * which pointAt and directionAt then use. setAlongCurve picks one reading direction for the whole
 * text, then steps through the advances, asking the curve for each letter's middle and direction.
 */
#include "core/curve/curve_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace burgolan {

CurveLine::CurveLine(const std::vector<CurveSpan>& spans, bool closed) : closed_(closed)
{
    // Neighbouring spans share an end point; dropping repeats in a row avoids pieces with no
    // length and so no direction.
    for (const CurveSpan& span : spans)
        for (const QPointF& p : span.line)
            if (points_.empty() || p != points_.back())
                points_.push_back(p);
    along_.reserve(points_.size());
    double s = 0;
    for (std::size_t k = 0; k < points_.size(); ++k) {
        if (k)
            s += std::hypot(points_[k].x() - points_[k - 1].x(), points_[k].y() - points_[k - 1].y());
        along_.push_back(s);
    }
}

// The piece (from point k to k + 1) holding `s`, with `s` made the distance into it.
std::size_t CurveLine::pieceAt(double& s) const
{
    const double total = length();
    // Adding total before the second fmod brings negative distances round: with total 10, -3
    // becomes 7 and 23 becomes 3.
    if (closed_ && total > 0)
        s = std::fmod(std::fmod(s, total) + total, total);
    const auto upper = std::upper_bound(along_.begin(), along_.end(), s);
    std::size_t k = upper == along_.begin() ? 0 : std::size_t(upper - along_.begin()) - 1;
    // Off an open curve's ends the rest is negative or longer than the piece, which lets pointAt
    // run straight on. Fewer than two points would wrap the subtraction, so callers test empty()
    // first.
    k = std::min(k, points_.size() - 2);
    s -= along_[k];
    return k;
}

QPointF CurveLine::directionAt(double s) const
{
    if (empty())
        return QPointF(1, 0);
    const std::size_t k = pieceAt(s);
    const QPointF d = points_[k + 1] - points_[k];
    const double length = std::hypot(d.x(), d.y());
    return length > 0 ? d / length : QPointF(1, 0);
}

QPointF CurveLine::pointAt(double s) const
{
    if (points_.empty())
        return QPointF();
    if (empty())
        return points_.front();
    const std::size_t k = pieceAt(s);
    const QPointF d = points_[k + 1] - points_[k];
    const double length = std::hypot(d.x(), d.y());
    return points_[k] + (length > 0 ? d * (s / length) : QPointF());
}

double CurveLine::nearestAlong(QPointF p) const
{
    double best = -1, at = 0;
    for (std::size_t k = 0; k + 1 < points_.size(); ++k) {
        const QPointF ab = points_[k + 1] - points_[k];
        const double squared = QPointF::dotProduct(ab, ab);
        const double t = squared > 0 ? std::clamp(QPointF::dotProduct(p - points_[k], ab) / squared, 0.0, 1.0) : 0.0;
        const QPointF q = points_[k] + t * ab;
        const double d = std::hypot(p.x() - q.x(), p.y() - q.y());
        if (best < 0 || d < best) {
            best = d;
            at = along_[k] + t * std::sqrt(squared);
        }
    }
    return at;
}

CurveText setAlongCurve(const CurveLine& curve, const std::vector<double>& advances, double centre, double offset)
{
    CurveText text;
    double width = 0;
    for (double advance : advances)
        width += advance;
    // Read along the curve when its stretch under the text runs left to right on the page.
    const QPointF from = curve.pointAt(centre - width / 2);
    const QPointF to = curve.pointAt(centre + width / 2);
    // A stretch running straight up the page is reversed too, so vertical text reads downwards.
    text.reversed = to.x() < from.x() || (to.x() == from.x() && to.y() < from.y());
    const double sign = text.reversed ? -1 : 1;
    // Advances 10 and 20 centred at 50 start at 35 with middles at 40 and 55; reversed, they start
    // at 65 with middles at 60 and 45.
    double s = centre - sign * width / 2;
    for (double advance : advances) {
        const double middle = s + sign * advance / 2;
        const QPointF direction = curve.directionAt(middle) * sign;
        // Above the text as read is to the left of its direction on the page (y grows down).
        const QPointF up(direction.y(), -direction.x());
        text.letters.push_back({curve.pointAt(middle) + up * offset,
                                std::atan2(direction.y(), direction.x()) * 180 / std::numbers::pi});
        s += sign * advance;
    }
    return text;
}

} // namespace burgolan
