// Drawing a path in part of the town. Qt's smoothed filling costs with the height and the edges of
// all it is given, wherever the clip lies, so a path is drawn a square of the town at a time, from
// its curve cut to that square (and the band's reach around it): a river across a large town
// costs by the squares drawn, not by its whole length each time. What a square is drawn from
// depends on the square alone, never on the part asked for, so that a path drawn in parts leaves
// the pixels it leaves drawn whole. Dashes are cut by the distance along the whole curve, so they
// stay where they are whichever squares are drawn.
#include "town/items/path_item.h"
#include "town/items/path_patterns.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

// The side of the squares a path is drawn in: at least kDrawingSquare, and some times the band's
// reach, so that the reach around a square adds little to it.
constexpr int kDrawingSquare = 512;
int drawingSquare(double reach)
{
    int side = kDrawingSquare;
    while (side < 4 * reach)
        side *= 2;
    return side;
}

// Where the segment a-b lies inside `box` (Liang-Barsky): false when it misses it.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& box)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF from = a;
    if (t1 < 1)
        b = from + (b - from) * t1;
    if (t0 > 0)
        a = from + (b - from) * (t0 / t1);
    return true;
}

// Lines given piece by piece, kept only inside `box`: the band's lines for one square.
class ClippedLines {
public:
    explicit ClippedLines(const QRectF& box) : box_(box) {}

    // A piece from a to b; `joined` when it goes on from the last piece's end.
    void piece(QPointF a, QPointF b, bool joined)
    {
        const QPointF end = b;
        if (!clipSegment(a, b, box_)) {
            open_ = false;
            return;
        }
        if (!(joined && open_ && a == last_))
            lines_.moveTo(a);
        lines_.lineTo(b);
        last_ = b;
        open_ = b == end; // cut short: what follows starts again
    }
    void close() { lines_.closeSubpath(); }
    const QPainterPath& lines() const { return lines_; }

private:
    QRectF box_;
    QPainterPath lines_;
    QPointF last_;
    bool open_ = false;
};

// Walks spans into the lines, solid or cut into dashes by the distance along the curve.
class BandWalk {
public:
    BandWalk(const PathStyle& style, ClippedLines& lines) : style_(style), lines_(lines) {}

    // The pieces of `span` from its point `from` to its point `to` (not included: to its end).
    void span(const CurveSpan& span, std::size_t from, std::size_t to, double along)
    {
        for (std::size_t k = from + 1; k <= to; ++k) {
            const QPointF a = span.line[k - 1];
            const QPointF b = span.line[k];
            const double piece = std::hypot(b.x() - a.x(), b.y() - a.y());
            if (style_.dashed())
                dashes(a, b, along, piece);
            else
                lines_.piece(a, b, true);
            along += piece;
        }
    }
    // The walk starts again after a span left out.
    void breakOff() { lines_.piece(QPointF(), QPointF(), false), drawing_ = false; }

private:
    void dashes(QPointF a, QPointF b, double along, double piece)
    {
        const double period = style_.dash + style_.gap;
        double done = 0;
        while (done < piece) {
            const double phase = std::fmod(along + done, period);
            const bool on = phase < style_.dash;
            const double step = std::min(piece - done, on ? style_.dash - phase : period - phase);
            if (step <= 0)
                break;
            if (on)
                lines_.piece(a + (b - a) * (done / piece), a + (b - a) * ((done + step) / piece), drawing_);
            drawing_ = on;
            done += step;
        }
    }

    const PathStyle& style_;
    ClippedLines& lines_;
    bool drawing_ = false;
};

double along(const CurveSpan& span, std::size_t point)
{
    double length = span.startLength;
    for (std::size_t k = 1; k <= point; ++k)
        length += std::hypot(span.line[k].x() - span.line[k - 1].x(), span.line[k].y() - span.line[k - 1].y());
    return length;
}

// The band's lines for the square `square`, kept within `box` (the square and the band's reach).
QPainterPath bandLines(const PathItem& path, const QRect& square, const QRectF& box)
{
    const PathShape& shape = *path.shape;
    const std::size_t count = shape.spans.size();
    ClippedLines lines(box);
    BandWalk walk(path.style, lines);
    if (!path.loops()) {
        bool joined = false;
        for (std::size_t k = 0; k < count; ++k) {
            const bool reaches = shape.reaches[k].intersects(square);
            if (reaches) {
                if (!joined)
                    walk.breakOff();
                walk.span(shape.spans[k], 0, shape.spans[k].line.size() - 1, shape.spans[k].startLength);
            }
            joined = reaches;
        }
        return lines.lines();
    }
    // A closed curve is walked from a point outside the box, where a cut draws nothing, round to
    // it again; with every point inside, it is closed where it began.
    std::size_t startSpan = count, startPoint = 0;
    for (std::size_t k = 0; k < count && startSpan == count; ++k)
        for (std::size_t j = 0; j + 1 < shape.spans[k].line.size(); ++j)
            if (!box.contains(shape.spans[k].line[j])) {
                startSpan = k;
                startPoint = j;
                break;
            }
    if (startSpan == count) {
        for (const CurveSpan& span : shape.spans)
            walk.span(span, 0, span.line.size() - 1, span.startLength);
        if (!path.style.dashed())
            lines.close();
        return lines.lines();
    }
    walk.breakOff();
    for (std::size_t n = 0; n <= count; ++n) {
        const std::size_t k = (startSpan + n) % count;
        const CurveSpan& span = shape.spans[k];
        const std::size_t from = n == 0 ? startPoint : 0;
        const std::size_t to = n == count ? startPoint : span.line.size() - 1;
        if (from >= to)
            continue;
        if (!shape.reaches[k].intersects(square)) {
            walk.breakOff();
            continue;
        }
        walk.span(span, from, to, from == 0 ? span.startLength : along(span, from));
    }
    return lines.lines();
}

// The area's outline kept within `box` (Sutherland-Hodgman, one side of the box at a time).
QPolygonF insideOutline(const QPolygonF& outline, const QRectF& box)
{
    QPolygonF kept = outline;
    const auto cut = [&](auto inside, auto meet) {
        QPolygonF next;
        next.reserve(kept.size() + 4);
        for (qsizetype k = 0; k < kept.size(); ++k) {
            const QPointF a = kept[k];
            const QPointF b = kept[(k + 1) % kept.size()];
            if (inside(a))
                next.push_back(a);
            if (inside(a) != inside(b))
                next.push_back(meet(a, b));
        }
        kept = std::move(next);
    };
    const auto atX = [](QPointF a, QPointF b, double x) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    const auto atY = [](QPointF a, QPointF b, double y) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    cut([&](QPointF p) { return p.x() >= box.left(); }, [&](QPointF a, QPointF b) { return atX(a, b, box.left()); });
    cut([&](QPointF p) { return p.x() <= box.right(); }, [&](QPointF a, QPointF b) { return atX(a, b, box.right()); });
    cut([&](QPointF p) { return p.y() >= box.top(); }, [&](QPointF a, QPointF b) { return atY(a, b, box.top()); });
    cut([&](QPointF p) { return p.y() <= box.bottom(); }, [&](QPointF a, QPointF b) { return atY(a, b, box.bottom()); });
    return kept;
}

QBrush insideBrush(const PathStyle& style)
{
    if (style.fill == PathFill::Pattern) {
        const QImage& tile = pathPattern(style.pattern);
        if (!tile.isNull())
            return QBrush(tile);
    }
    return QBrush(style.fillColour);
}

// The area's inside within `square`, from its outline cut to the square.
void fillInside(QPainter& painter, const PathItem& path, const QRect& square)
{
    const QPolygonF inside = insideOutline(path.shape->polygon, QRectF(square).adjusted(-2, -2, 2, 2));
    if (inside.size() < 3)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(insideBrush(path.style));
    painter.drawPolygon(inside, Qt::WindingFill);
}

QPen bandPen(const QColor& colour, double width, PathEnds ends)
{
    QPen pen(colour, width);
    pen.setCapStyle(ends == PathEnds::Round ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(ends == PathEnds::Round ? Qt::RoundJoin : Qt::BevelJoin);
    return pen;
}

// Qt strokes a path made only of single lines without round ends line by line, each cut to the
// clip first, so its edges change with the clip. A point halfway along its first line sends it
// through the general stroker, whose pixels do not depend on the clip.
QPainterPath notOnlyLines(const QPainterPath& lines)
{
    const int count = lines.elementCount();
    if (count == 0 || count % 2 != 0)
        return lines;
    for (int k = 0; k < count; ++k)
        if (lines.elementAt(k).type != (k % 2 == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement))
            return lines;
    QPainterPath split;
    for (int k = 0; k < count; k += 2) {
        const QPointF a = lines.elementAt(k), b = lines.elementAt(k + 1);
        split.moveTo(a);
        if (k == 0)
            split.lineTo((a + b) / 2);
        split.lineTo(b);
    }
    return split;
}

void strokeLines(QPainter& painter, const QPainterPath& lines, const QColor& colour, double width, PathEnds ends)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(bandPen(colour, width, ends));
    painter.drawPath(ends == PathEnds::Round ? lines : notOnlyLines(lines));
}


void drawSquare(QPainter& painter, const PathItem& path, const QRect& square)
{
    const PathStyle& style = path.style;
    const double reach = pathHalfWidth(style, path.filled()) * std::sqrt(2.0) + 2;
    const QRectF box = QRectF(square).adjusted(-reach, -reach, reach, reach);
    if (path.filled()) {
        // The outline's first polygon is the whole closed curve (see reshaped()).
        fillInside(painter, path, square);
        if (style.edgeWidth > 0)
            strokeLines(painter, bandLines(path, square, box), style.edgeColour, style.edgeWidth, style.ends);
        return;
    }
    const QPainterPath lines = bandLines(path, square, box);
    if (lines.isEmpty())
        return;
    if (style.edgeWidth > 0)
        strokeLines(painter, lines, style.edgeColour, style.width + 2 * style.edgeWidth, style.ends);
    strokeLines(painter, lines, style.colour, style.width, style.ends);
}

void drawDot(QPainter& painter, const PathItem& path)
{
    const PathStyle& style = path.style;
    painter.setPen(Qt::NoPen);
    if (style.edgeWidth > 0) {
        const double radius = pathHalfWidth(style, false);
        painter.setBrush(style.edgeColour);
        painter.drawEllipse(path.points[0], radius, radius);
    }
    painter.setBrush(style.colour);
    painter.drawEllipse(path.points[0], style.width / 2, style.width / 2);
}

} // namespace

namespace kinds {

void draw(QPainter& painter, const PathItem& path, const QRect& area, QImage*)
{
    if (!path.erased.empty()) {
        PathItem whole = path;
        whole.erased = {};
        drawErased(painter, path.erased, area & path.shape->bounds,
                   [&](QPainter& onto, const QRect& part) { draw(onto, whole, part, nullptr); });
        return;
    }
    const QRect drawn = path.shape->bounds & area;
    if (drawn.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (path.points.size() == 1) {
        drawDot(painter, path);
        return;
    }
    const int side = drawingSquare(pathHalfWidth(path.style, path.filled()) * std::sqrt(2.0) + 2);
    const auto squareOf = [side](int v) { return int(std::floor(double(v) / side)); };
    for (int row = squareOf(drawn.top()); row <= squareOf(drawn.bottom()); ++row)
        for (int column = squareOf(drawn.left()); column <= squareOf(drawn.right()); ++column) {
            const QRect square(column * side, row * side, side, side);
            painter.setClipRect(square & drawn);
            drawSquare(painter, path, square);
        }
    painter.setClipRect(area);
}

} // namespace kinds

} // namespace burgolan
