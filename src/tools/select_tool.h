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

#include <QObject>
#include <QPoint>
#include <QRect>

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
    void interrupt() override;
    // A left press on an item starts a move, "Move".
    QString stepName(const ToolEvent& event) const override;

    const std::vector<ItemId>& selection() const { return selected_; }
    void select(std::vector<ItemId> ids);
    // Takes the selected items out of the town, as one undo step "Delete".
    void deleteSelection();
    // What the selection is, for the status bar: "Building at 120, 80", "2 items", or empty.
    QString describe() const;

signals:
    void selectionChanged(const QString& description);

private:
    void moveSelection(QPoint delta, const QString& stepName);
    // Drops items that are gone (undone, deleted) and shows the frames again.
    void refresh();

    ToolContext context_;
    std::vector<ItemId> selected_;
    std::optional<QPoint> dragFrom_; // a move drag in progress: the town pixel it has reached
    std::optional<QPoint> bandFrom_; // a rubber band in progress: where it started
    QRect band_;
    bool adding_ = false;            // the band adds to the selection (Shift)
};

} // namespace burgolan
