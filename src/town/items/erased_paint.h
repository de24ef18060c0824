#pragma once
// Paint taken off a stroke or a path by the eraser: the eraser's dabs, kept with the item in its
// own coordinates, so that the gap goes where the item goes and undo brings the paint back. An
// item with erased paint is drawn onto a sheet of its own, the dabs cleared from it, and the
// sheet laid over the town: what lies under the item shows through the gap.
#include <QJsonObject>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

namespace burgolan {

class JsonText;

struct EraseRun {
    double radius = 0;
    std::vector<QPointF> dabs;
    bool operator==(const EraseRun&) const = default;
};

struct ErasedPaint {
    std::vector<EraseRun> runs;

    bool empty() const { return runs.empty(); }
    std::size_t dabCount() const;
    // Adds dabs of `radius`, onto the last run when it has that radius.
    void add(const std::vector<QPointF>& dabs, double radius);
    void move(QPoint delta);
    bool operator==(const ErasedPaint&) const = default;
};

// The rectangles of the dabs one has that the other has not (after their common beginning):
// where an item whose paint alone was erased further, or given back, changed.
std::vector<QRect> erasedChange(const ErasedPaint& before, const ErasedPaint& after);

// Draws what `draw` draws inside `area`, with the erased dabs cleared from it, a square of the
// town at a time through a sheet of its own (`draw` is given the painter and the square).
void drawErased(QPainter& painter, const ErasedPaint& erased, const QRect& area,
                const std::function<void(QPainter&, const QRect&)>& draw);

// The dabs as a town file describes them (`,"erased":[...]` after an item's fields, nothing when
// there are none), and read back within the brush's bounds.
void describeErased(const ErasedPaint& erased, JsonText& json);
ErasedPaint readErased(const QJsonObject& item);
// Whether `at` lies in an erased dab.
bool erasedAt(const ErasedPaint& erased, QPointF at);

// The work of clearing the dabs and laying the sheets over `frame` (see drawing_work.h).
double erasedWork(const ErasedPaint& erased, const QRect& frame, QSize town);

} // namespace burgolan
