#pragma once
// Drawing mode on a tool fixture, as the Tools menu turns it on: building mode is the default
// tool, drawing mode is registered with its menu item, the item is checked and the Drawing
// Options window is up (brush radius 4, the water colour). With the questions a drawing test
// asks of the town.
#include "support/tool_fixture.h"
#include "tools/building_tool.h"
#include "tools/drawing_mode.h"

#include <QAction>
#include <QList>

#include <set>

namespace burgolan {
class DrawingOptionsWindow;
}

namespace burgolan::test {

class DrawingFixture : public ToolFixture {
public:
    DrawingFixture();

    QAction drawingItem; // the Tools menu's item
    BuildingTool building{context(), &window};
    DrawingMode mode{context(), drawingItem, &window};

    DrawingOptionsWindow& options() { return *mode.optionsWindow(); }
    // The bar value that gives brush radius `radius` (the top of the bar is the largest).
    void setRadius(int radius);
    QColor barColour();

    // Not the town's white any more.
    bool painted(QPoint p) const;
    // The disc of a dab of `radius` around `centre`: inside painted, a little outside not.
    bool dabAt(QPoint centre, int radius) const;
    std::set<QRgb> colours() const;
    int paintedCount() const;
    // Town pixels along the straight line from `a` to `b` that are still white.
    int gapsAlong(QPoint a, QPoint b) const;
    // The overlay holds exactly one black outline of `radius` at `centre`.
    bool outlineOnlyAt(QPointF centre, int radius);
    // A left-button drag through `points` on the canvas.
    void drag(const QList<QPoint>& points);
};

} // namespace burgolan::test
