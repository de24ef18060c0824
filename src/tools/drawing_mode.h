#pragma once
// Drawing mode: while the Tools menu's "Toggle Drawing Mode" carries its check mark, the
// canvas paints round dabs of the brush colour into the town and a black outline of the
// brush follows the pointer on the overlay. The options window comes and goes with the mode.
#include "canvas/canvas_handlers.h"

#include <QObject>
#include <QPointer>

namespace burgolan {

class DrawingOptionsWindow;
class MainWindow;
class PictureSurface;

// A filled circle of `radius` at (x, y) in the persistent image: interior FillColor, rim
// ForeColor. Leaves the surface in persistent drawing with the solid fill style.
void paintDab(PictureSurface& surface, double x, double y, int radius);
// A black circle of `radius` at (x, y) on the overlay; the town image gets nothing.
// Leaves the surface in persistent drawing with the transparent fill style.
void drawBrushOutline(PictureSurface& surface, double x, double y, int radius);

class DrawingMode : public QObject, public DrawingHandler {
    Q_OBJECT
public:
    explicit DrawingMode(MainWindow& window);

    // The menu click; `checked` is the check mark as the click left it.
    void toggle(bool checked);
    // The options window while it is loaded (shown or hidden), otherwise nullptr.
    DrawingOptionsWindow* optionsWindow() const;

    void mouseDown(int button, double x, double y) override;
    void mouseMove(int buttons, double x, double y) override;
    void mouseUp(int button, double x, double y) override;

private:
    // A dab at (x, y) and the outline there, over whatever outline the overlay holds.
    void dabWithOutline(double x, double y);

    MainWindow& window_;
    QPointer<DrawingOptionsWindow> options_;
};

// Connects "Toggle Drawing Mode" and hands the canvas's drawing-mode input to a DrawingMode
// owned by the window.
DrawingMode* installDrawingMode(MainWindow& window);

} // namespace burgolan
