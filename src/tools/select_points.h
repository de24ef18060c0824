#pragma once
// The selection tool's editing of the selected paths' points: while the tool is in use, every
// selected path shows its points as handles on the overlay, the picked one highlighted. A press
// on a handle picks that point and its drag moves it, the path following live, within the undo
// step the router keeps open for the press ("Move Point"); a click on a selected path's curve
// puts a point in there ("Add Point") and picks it; the picked point goes with Delete ("Delete
// Point", or the whole path when it would be left too short) and moves with the arrow keys. The
// pick lasts while the selection and the path's number of points stay as they were. The point
// arithmetic is town/selection/path_points.h.
#include "canvas/tool.h"
#include "town/items/item_index.h"
#include "town/selection/path_points.h"

#include <QPointF>

#include <cstddef>
#include <optional>
#include <vector>

namespace burgolan {

class ItemSelection;
class TownCanvas;
class TownDocument;

class SelectPoints {
public:
    SelectPoints(TownDocument& document, const ItemSelection& selection, TownCanvas& canvas);

    // The handles show while the tool is in use; hiding them lets the pick go too.
    void setShown(bool shown);
    // The selection or the town changed: a pick that no longer fits goes, the handles follow.
    void refresh();

    // The path whose point handle lies under the press, when one does: what stepName() asks.
    std::optional<ItemId> handleUnder(const ToolEvent& event) const;
    // Picks the point whose handle lies under the press and starts its drag; false when none
    // does, and the press is the selection's.
    bool pressHandle(const ToolEvent& event);
    // A press on item `hit`, which is selected: when it lies on a path's curve, releasing
    // without a drag puts a point in there. Any pick goes.
    void pressItem(ItemId hit, const ToolEvent& event);
    // The selection's drag moved the items: the press was no click.
    void selectionMoved() { insertion_.reset(); }
    // A point drag is going on; move() takes it on.
    bool dragging() const { return drag_.has_value(); }
    void move(const ToolEvent& event);
    // Ends the press: a click on the curve puts its point in now.
    void release();
    // Ends a drag or a click half made.
    void interrupt();
    void unpick();

    bool hasPick() const { return pickedPath() != nullptr; }
    // The picked point out of its path, or the path out of the town when it would keep too few;
    // false without a pick.
    bool deletePicked();
    // The picked point moved by `delta` town pixels, "Move Point"; false without a pick.
    bool nudgePicked(QPointF delta);

private:
    struct Pick {
        ItemId path = 0;
        std::size_t index = 0;
        std::size_t count = 0;        // the path's points when picked
        std::vector<ItemId> selected; // the selection when picked
    };
    struct PointDrag {
        QPointF from;  // the town point the press was at
        QPointF start; // where the point was
    };
    struct Insertion {
        ItemId path = 0;
        PointInsertion point;
    };

    // The town point under the pointer, as finely as the zoom shows it.
    QPointF townPoint(const ToolEvent& event) const;
    // The selected paths, topmost first.
    std::vector<ItemId> editedPaths() const;
    const PathItem* pathOf(ItemId id) const;
    // The picked path when the pick still fits it.
    const PathItem* pickedPath() const;
    void pick(ItemId path, std::size_t index, std::size_t count);
    bool movePicked(QPointF to, const QString& stepName);
    void showHandles();

    TownDocument& document_;
    const ItemSelection& selection_;
    TownCanvas& canvas_;
    bool shown_ = false;
    std::optional<Pick> picked_;
    std::optional<PointDrag> drag_;
    std::optional<Insertion> insertion_;
};

} // namespace burgolan
