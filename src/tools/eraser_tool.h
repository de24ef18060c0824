#pragma once
// The eraser: a left drag takes paint off in the brush's shape (the size the Drawing Options
// window sets), a dab at every pointer position and plain dabs between them, so the drag clears
// one unbroken band. It takes the paint of the current layer's strokes and paths (the gap goes
// with them); where none lies, it paints the town's background colour into the base, under
// every item. A drag is one undo step, "Erase". The brush outline follows the pointer, around the
// eraser's own pointer.
#include "canvas/tool.h"
#include "canvas/tool_context.h"
#include "town/items/item_id.h"

#include <QObject>
#include <QPointF>

#include <optional>

namespace burgolan {

struct BrushSettings;

class EraserTool : public QObject, public Tool {
    Q_OBJECT
public:
    EraserTool(const ToolContext& context, const BrushSettings& brush, QObject* parent);

    void activate() override;
    void deactivate() override;
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void release(const ToolEvent& event) override;
    void interrupt() override;
    // A left drag is one step, "Erase".
    QString stepName(const ToolEvent& event) const override;

private:
    // Background dabs at `centres`, as one change of the town.
    void erase(const std::vector<QPointF>& centres);
    void showOutline(QPointF at);

    ToolContext context_;
    const BrushSettings& brush_;
    std::optional<QPointF> last_; // the latest dab of the drag in progress
    ItemId baseStroke_ = 0;       // the drag's background stroke in the base
    int pointerBefore_ = 0; // the pointer given back when the tool is left; 0 before it is first taken
};

} // namespace burgolan
