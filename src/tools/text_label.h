#pragma once
// Text labels: the Text Label command asks for a line of text, which then hangs at the
// pointer as the text cursor `stDrawText` until a press on the canvas prints it into the
// town (left or middle button) or drops it (right button).
#include "canvas/canvas_handlers.h"

#include <QObject>

class QLabel;

namespace burgolan {

class MainWindow;

class TextLabel : public QObject, public LabelHandler {
    Q_OBJECT
public:
    // A child of the window; creates the hidden text cursor on the canvas.
    explicit TextLabel(MainWindow& window);

    QLabel* stDrawText() const { return cursor_; }

    // The Text Label command: asks for the text and, when there is some, shows the cursor.
    void textLabelCommand();

    // The pending label follows the pointer with its top-left corner.
    void mouseMove(double x, double y) override;
    // Left or middle prints the label at the point; every button ends the pending label.
    void mouseDown(int button, double x, double y) override;

private:
    // Hides the cursor and gives the canvas back its building-mode pointer.
    void withdrawCursor();

    MainWindow& window_;
    QLabel* cursor_ = nullptr;
};

// Creates the label handler, hands it to the canvas dispatch and connects the Text Label,
// Text Font and Text Color commands.
void installTextTools(MainWindow& window);

} // namespace burgolan
