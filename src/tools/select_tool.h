#pragma once
// The selection tool: placed things stay items, and this is how a user reaches them again. A
// click picks the topmost item under the pointer (Shift+click adds or removes it), a drag on
// empty town selects the items inside a rubber band, a drag of a selected item moves the
// selection (one undo step, "Move"), the arrow keys move it by a pixel (by ten with Shift),
// Delete takes it out and Escape lets it go. The selection shows as dashed frames on the
// overlay, never in the town.
#include "canvas/tool.h"
#include "canvas/tool_context.h"
#include "town/items/item_index.h"
#include "town/items/town_item.h"

#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

namespace burgolan {

class SelectTool : public QObject, public Tool {
    Q_OBJECT
public:
    SelectTool(const ToolContext& context, QObject* parent);

    void activate() override;
    void deactivate() override;
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void release(const ToolEvent& event) override;
    bool keyPress(const ToolEvent& event) override;
    // A double-click on a label asks for its new text.
    bool doubleClick(const ToolEvent& event) override;
    void interrupt() override;
    // A left press on an item starts a move, "Move".
    QString stepName(const ToolEvent& event) const override;

    const std::vector<ItemId>& selection() const { return selected_; }
    void select(std::vector<ItemId> ids);
    // Takes the selected items out of the town, as one undo step "Delete".
    void deleteSelection();
    // What the selection is, for the status bar: "Red Tile House at 120, 80", "2 items", or empty.
    QString describe() const;

    // Copies the selected items (in drawing order) for paste(); cut() takes them out too, "Cut".
    void copy();
    void cut();
    bool canPaste() const { return !copied_.empty(); }
    // Adds the copied items as one step "Paste" and selects them: centred on town pixel `at`, or
    // without one (the pointer is off the town) 10 pixels right of and below where they were.
    void paste(std::optional<QPoint> at);

    // Turns the selected buildings from their bitmaps, "Turn"; buildings that cannot be turned
    // (no bitmap kept) stay. False when nothing was turned.
    bool turnSelection(int degrees, TurnDirection direction);
    // Mirrors the selected buildings left to right, "Mirror".
    bool mirrorSelection();
    bool hasBuildings() const;
    // Puts the selection above, or below, every other item, "Bring to Front" / "Send to Back".
    void bringToFront();
    void sendToBack();

    // The first selected label, or nullptr.
    const LabelItem* firstLabel() const;
    // Letters every selected label again after `change`, as one step `stepName`.
    void restyleLabels(const std::function<void(LabelItem&)>& change, const QString& stepName);

signals:
    void selectionChanged(const QString& description);

private:
    void moveSelection(QPoint delta, const QString& stepName);
    // Drops items that are gone (undone, deleted) and shows the frames again.
    void refresh();

    // Replaces each selected item `change` gives a new version of, as one step.
    bool changeSelection(const std::function<std::optional<TownItem>(const TownItem&)>& change,
                         const QString& stepName);
    void reorder(bool toFront, const QString& stepName);

    ToolContext context_;
    std::vector<ItemId> selected_;
    std::vector<TownItem> copied_;
    std::optional<QPoint> dragFrom_; // a move drag in progress: the town pixel it has reached
    std::optional<QPoint> bandFrom_; // a rubber band in progress: where it started
    QRect band_;
    bool adding_ = false;            // the band adds to the selection (Shift)
};

} // namespace burgolan
