#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

namespace burgolan::artgen {

// Lays a picture out along x, or mirrored about the diagonal so it runs along y. The mirror keeps
// the upper-left light in place, so both variants are shaded alike.
struct Axis {
    bool upright = false;

    QPointF pt(double x, double y) const { return upright ? QPointF(y, x) : QPointF(x, y); }
    QRectF rect(double x, double y, double w, double h) const
    {
        return upright ? QRectF(y, x, h, w) : QRectF(x, y, w, h);
    }
    QPolygonF poly(std::initializer_list<QPointF> points) const
    {
        QPolygonF out;
        for (const QPointF& q : points)
            out << pt(q.x(), q.y());
        return out;
    }
    int w(int along, int across) const { return upright ? across : along; }
    int h(int along, int across) const { return upright ? along : across; }
};

} // namespace burgolan::artgen
