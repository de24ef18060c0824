#pragma once
// The selection tool: placed things stay items, and this is how a user reaches them again with
// the pointer and the keys. A click picks the topmost item under the pointer (Shift+click adds
// or removes it), a drag on empty town selects the items inside a rubber band, a drag of a
// selected item moves the selection (one undo step, "Move"), the arrow keys move it by a pixel
// (by ten with Shift), Delete takes it out, Escape lets it go and a double-click on a label asks
// for its new text. With View > Snap to Grid a drag puts the dragged item's anchor on the grid
// (town/selection/move_anchor.h) and the arrow keys move by a cell; Alt moves freely. A selected path's points are edited too (tools/select_points.h). The
// selection itself is the town's (town/selection/), shared with the Edit menu and every other
// tool; only the rubber band and the point handles are this tool's own drawings on the overlay.
#include "canvas/tool.h"
#include "canvas/tool_context.h"
#include "tools/select_points.h"
#include "town/items/item_index.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace burgolan {

class ItemSelection;

class SelectTool : public QObject, public Tool {
    Q_OBJECT
public:
    SelectTool(const ToolContext& context, ItemSelection& selection, QObject* parent);

    void activate() override;
    void deactivate() override;
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void release(const ToolEvent& event) override;
    bool keyPress(const ToolEvent& event) override;
    // A double-click on a label opens Edit Label on its text and angle.
    bool doubleClick(const ToolEvent& event) override;
    void interrupt() override;
    // A left press on an item starts a move, "Move"; on a point's handle, "Move Point".
    QString stepName(const ToolEvent& event) const override;
    // Delete with a point of a path picked: the point goes (or the path, left too short). False
    // without a pick, and the selection goes as usual.
    bool deletePickedPoint() { return points_.deletePicked(); }

signals:
    // A click picked an item, and its layer became the document's current layer.
    void layerPicked();

private:
    void moveSelection(QPoint delta);
    // What one arrow key moves by across and down: a pixel (ten with Shift), or a grid cell.
    QSize arrowStep(const ToolEvent& event) const;
    // The rubber band on the overlay, or nothing when none is being dragged.
    void showBand();

    ToolContext context_;
    ItemSelection& selection_;
    SelectPoints points_;
    struct MoveDrag {
        QPoint from;   // the town pixel pressed
        QPoint moved;  // the displacement the selection has taken so far
        QPoint anchor; // the pressed item's anchor when pressed, which a snapped drag puts on the grid
    };
    std::optional<MoveDrag> drag_; // a move drag in progress
    std::optional<QPoint> bandFrom_; // a rubber band in progress: where it started
    QRect band_;
    bool adding_ = false;            // the band adds to the selection (Shift)
    ItemId groundUnder_ = 0;         // the ground under a band's start, picked by a click
    int pointerBefore_ = 0; // the pointer given back when the tool is left; 0 before it is first taken
};

} // namespace burgolan
