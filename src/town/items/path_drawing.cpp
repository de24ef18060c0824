// Drawing a path in part of the town. A band is stroked from the spans that reach the part,
// and from no other: whichever part is drawn, each pixel is stroked from the same spans, joined
// where they meet, so that a path drawn in parts leaves the pixels it leaves drawn whole, and a
// moved point draws again only the spans it shapes. Dashes are cut by the distance along the
// whole curve, so they stay where they are whichever spans are drawn.
#include "town/items/path_item.h"
#include "town/items/path_patterns.h"

#include <QPainter>

#include <cmath>

namespace burgolan {

namespace {

// Builds the band's lines out of the spans that reach the area, in order.
class BandLines {
public:
    BandLines(const PathStyle& style) : style_(style) {}

    void span(const CurveSpan& span, bool joined)
    {
        if (!joined)
            drawing_ = false;
        if (!style_.dashed()) {
            if (!drawing_)
                lines_.moveTo(span.line.front());
            for (std::size_t k = 1; k < span.line.size(); ++k)
                lines_.lineTo(span.line[k]);
            drawing_ = true;
            return;
        }
        double along = span.startLength;
        for (std::size_t k = 1; k < span.line.size(); ++k) {
            const QPointF a = span.line[k - 1];
            const QPointF b = span.line[k];
            const double piece = std::hypot(b.x() - a.x(), b.y() - a.y());
            dashes(a, b, along, piece);
            along += piece;
        }
    }

    void close() { lines_.closeSubpath(); }
    const QPainterPath& lines() const { return lines_; }

private:
    // The dashed parts of a-b, which starts `along` the curve and is `piece` long.
    void dashes(QPointF a, QPointF b, double along, double piece)
    {
        const double period = style_.dash + style_.gap;
        double done = 0;
        while (done < piece) {
            const double phase = std::fmod(along + done, period);
            const bool on = phase < style_.dash;
            const double step = std::min(piece - done, on ? style_.dash - phase : period - phase);
            const QPointF from = a + (b - a) * (done / piece);
            const QPointF to = a + (b - a) * ((done + step) / piece);
            if (on) {
                if (!drawing_)
                    lines_.moveTo(from);
                lines_.lineTo(to);
            }
            drawing_ = on;
            done += step;
            if (step <= 0)
                break;
        }
    }

    const PathStyle& style_;
    QPainterPath lines_;
    bool drawing_ = false;
};

QPainterPath bandLines(const PathItem& path, const QRect& area)
{
    const PathShape& shape = *path.shape;
    const std::size_t count = shape.spans.size();
    BandLines band(path.style);
    if (count == 0)
        return band.lines();
    // A closed curve is walked from just after a span that is not drawn, so that spans drawn on
    // both sides of its first point join there as they do when it is drawn whole.
    std::size_t start = 0;
    bool whole = true;
    if (path.closed) {
        for (std::size_t k = 0; k < count; ++k)
            if (!shape.reaches[k].intersects(area)) {
                start = k + 1;
                whole = false;
                break;
            }
    }
    bool joined = false;
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t k = (start + n) % count;
        const bool reaches = shape.reaches[k].intersects(area);
        if (reaches)
            band.span(shape.spans[k], joined);
        joined = reaches;
    }
    if (path.closed && whole && !path.style.dashed())
        band.close();
    return band.lines();
}

QPen bandPen(const QColor& colour, double width, PathEnds ends)
{
    QPen pen(colour, width);
    pen.setCapStyle(ends == PathEnds::Round ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(ends == PathEnds::Round ? Qt::RoundJoin : Qt::BevelJoin);
    return pen;
}

void strokeBand(QPainter& painter, const QPainterPath& lines, const PathStyle& style, double width)
{
    painter.setBrush(Qt::NoBrush);
    if (style.edgeWidth > 0) {
        painter.setPen(bandPen(style.edgeColour, width + 2 * style.edgeWidth, style.ends));
        painter.drawPath(lines);
    }
    painter.setPen(bandPen(style.colour, width, style.ends));
    painter.drawPath(lines);
}

void fillInside(QPainter& painter, const PathItem& path)
{
    QBrush brush(path.style.fillColour);
    if (path.style.fill == PathFill::Pattern) {
        const QImage& tile = pathPattern(path.style.pattern);
        if (!tile.isNull())
            brush = QBrush(tile);
    }
    painter.fillPath(path.shape->outline, brush);
}

} // namespace

namespace kinds {

void draw(QPainter& painter, const PathItem& path, const QRect& area, QImage*)
{
    if (!path.shape->bounds.intersects(area))
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const PathStyle& style = path.style;
    if (path.points.size() == 1) {
        const double radius = pathHalfWidth(style, false);
        painter.setPen(Qt::NoPen);
        if (style.edgeWidth > 0) {
            painter.setBrush(style.edgeColour);
            painter.drawEllipse(path.points[0], radius, radius);
        }
        painter.setBrush(style.colour);
        painter.drawEllipse(path.points[0], style.width / 2, style.width / 2);
        return;
    }
    if (path.filled()) {
        fillInside(painter, path);
        if (style.edgeWidth > 0) {
            PathStyle outline = style;
            outline.colour = style.edgeColour;
            outline.edgeWidth = 0;
            strokeBand(painter, bandLines(path, area), outline, style.edgeWidth);
        }
        return;
    }
    strokeBand(painter, bandLines(path, area), style, style.width);
}

} // namespace kinds

} // namespace burgolan
