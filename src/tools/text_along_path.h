#pragma once
// Text Along Path: the command asks for a label's text and its side of the selected path
// (frmTextPath), then waits, as a temporary tool with the pending label's pointer, for a press on
// the canvas. A left press sets the label along the path, its middle at the path's point nearest
// the press, following the path: one undo step, "Text Along Path". Any other button, Escape,
// another tool, another town or the path's going drops it.
#include "canvas/tool.h"
#include "canvas/tool_context.h"
#include "tools/text_path_dialog.h"
#include "town/items/item_id.h"
#include "town/items/path_item.h"

#include <QObject>

namespace burgolan {

class TextAlongPath : public QObject, public Tool {
    Q_OBJECT
public:
    TextAlongPath(const ToolContext& context, QObject* parent);

    // Asks for the text; on OK waits for the press that sets it along `path`. Cancel places
    // nothing and drops a label still waiting.
    void command(ItemId path);
    // Stops waiting, placing nothing. `givePointerBack`: the canvas gets back the pointer it had
    // before (false when another tool has just set its own).
    void drop(bool givePointerBack = true);

    // The path the label waits to be set along; 0 while none waits.
    ItemId path() const { return path_; }
    // What the window was last answered (its side and distance are offered again).
    const TextAlongAnswer& answer() const { return answer_; }

    bool waiting() const override { return path_ != 0; }
    void press(const ToolEvent& event) override;
    // Escape drops the waiting label.
    bool keyPress(const ToolEvent& event) override;
    QString stepName(const ToolEvent& event) const override;

signals:
    // The label is about to wait for its press (a label of the Text Label tool must not wait too).
    void aboutToWait();

private:
    // The path the label waits for, while it is in the town.
    const PathItem* followedPath() const;
    void place(QPointF near);

    ToolContext context_;
    ItemId path_ = 0;
    TextAlongAnswer answer_;
    int pointerBefore_ = 0; // the canvas pointer before the label began to wait
};

} // namespace burgolan
