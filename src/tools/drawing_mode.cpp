#include "tools/drawing_mode.h"

#include "app/main_window.h"
#include "canvas/canvas_dispatch.h"
#include "canvas/town_canvas.h"
#include "core/brush_offsets.h"
#include "core/random_source.h"
#include "tools/drawing_options_window.h"

#include <QAction>

namespace burgolan {

void paintDab(PictureSurface& surface, double x, double y, int radius)
{
    surface.AutoRedraw = true;
    surface.FillStyle = 0;
    surface.Circle(x, y, radius);
}

void drawBrushOutline(PictureSurface& surface, double x, double y, int radius)
{
    surface.AutoRedraw = false;
    surface.FillStyle = 1;
    surface.Circle(x, y, radius, Qt::black);
    surface.AutoRedraw = true;
}

DrawingMode::DrawingMode(MainWindow& window)
    : QObject(&window)
    , window_(window)
{
    setObjectName(QStringLiteral("drawingMode"));
}

DrawingOptionsWindow* DrawingMode::optionsWindow() const
{
    return options_;
}

void DrawingMode::toggle(bool checked)
{
    TownCanvas* canvas = window_.PictureTown();
    if (!checked) {
        // Hidden, not unloaded: size, colour and Rough Edges stay for the next time.
        if (options_)
            options_->hide();
        canvas->setMousePointer(kArrow);
        return;
    }
    if (!options_) {
        options_ = new DrawingOptionsWindow(window_);
        // The close box unloads it; the next toggle loads a fresh one.
        connect(options_, &DrawingOptionsWindow::unloaded, this, [this] { options_ = nullptr; });
    }
    options_->show();
    options_->setAlwaysOnTop(-1);
    options_->raise();
    // The outline marks the brush; the pointer itself is invisible.
    canvas->setMousePointer(kCustomPointer);
}

void DrawingMode::dabWithOutline(double x, double y)
{
    ProgramState& state = window_.state();
    PictureSurface& surface = window_.PictureTown()->surface();
    paintDab(surface, x, y, state.brush_size);
    state.town_changed = true;
    drawBrushOutline(surface, x, y, state.brush_size);
}

void DrawingMode::mouseDown(int, double x, double y)
{
    dabWithOutline(x, y);
}

void DrawingMode::mouseMove(int buttons, double x, double y)
{
    ProgramState& state = window_.state();
    PictureSurface& surface = window_.PictureTown()->surface();
    // Only the left button alone paints while moving.
    if (buttons == 1) {
        const QPoint offset = dragDabOffset(state.rough_edges, state.brush_size, sharedRandom());
        paintDab(surface, x + offset.x(), y + offset.y(), state.brush_size);
        state.town_changed = true;
    }
    surface.AutoRedraw = false;
    surface.Cls();
    drawBrushOutline(surface, x, y, state.brush_size);
}

void DrawingMode::mouseUp(int, double x, double y)
{
    dabWithOutline(x, y);
}

DrawingMode* installDrawingMode(MainWindow& window)
{
    auto* mode = new DrawingMode(window);
    window.dispatch().setDrawingHandler(mode);
    QObject::connect(window.menus().mDrawing, &QAction::triggered, mode,
                     [mode](bool checked) { mode->toggle(checked); });
    return mode;
}

} // namespace burgolan
