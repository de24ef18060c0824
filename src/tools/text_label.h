#pragma once
// Text labels: the Text Label command asks for a line of text, which then hangs at the
// pointer as the text cursor `stDrawText` until a press on the canvas prints it into the
// town (left or middle button) or drops it (right button). A placed label is one undo step.
#include "canvas/tool.h"
#include "canvas/tool_context.h"

#include <QObject>
#include <QPointF>

class QAction;
class QLabel;

namespace burgolan {

class TextCursor;


class TextLabel : public QObject, public Tool {
    Q_OBJECT
public:
    // Creates the hidden text cursor on the canvas. While `hideMouse` is checked the canvas
    // gets its invisible pointer back when a label ends.
    TextLabel(const ToolContext& context, const QAction& hideMouse, QObject* parent);

    QString pending_text; // label waiting to be placed; "" when none

    QLabel* stDrawText() const;
    TextCursor& textCursor() const { return *cursor_; }

    // The Text Label command: asks for the text and, when there is some, shows the cursor.
    void textLabelCommand();

    bool pending() const { return !pending_text.isEmpty(); }
    // Takes a pending label away unprinted, as the right button does.
    void dropPending();
    // The pending label follows the pointer with its top-left corner.
    void mouseMove(double x, double y);
    // Left or middle prints the label at the point; every button ends the pending label.
    void mouseDown(Qt::MouseButton button, double x, double y);

    // As a temporary tool: it waits while a label is pending.
    bool waiting() const override { return pending(); }
    void move(const ToolEvent& event) override { mouseMove(event.town.x(), event.town.y()); }
    void press(const ToolEvent& event) override { mouseDown(event.button, event.town.x(), event.town.y()); }
    // Left or middle prints the label: one step, "Label".
    QString stepName(const ToolEvent& event) const override;

private:
    // Hides the cursor and gives the canvas back its building-mode pointer.
    void withdrawCursor();

    ToolContext context_;
    const QAction& hideMouse_;
    TextCursor* cursor_ = nullptr;
    QPointF cursorAt_; // the town point the cursor was last moved to
};

} // namespace burgolan
