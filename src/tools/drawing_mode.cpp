/*
 * Paints round dabs into the town on press, drag and release, while the overlay carries an outline
 * of the brush. The handlers share lastDab_, the previous pointer position, from which gaps are
 * filled and straight lines drawn; it outlives a stroke, so a later Shift+click can start from it.
 * The options window writes into brush_ and the shared style, which are read afresh for each dab.
 * A press that picks a colour sets picking_, and moves paint nothing until the left release clears
 * it.
 */
#include "tools/drawing_mode.h"

#include "canvas/town_canvas.h"
#include "core/brush_offsets.h"
#include "core/random_source.h"
#include "core/stroke_dabs.h"
#include "tools/drawing_options_window.h"
#include "town/town_document.h"
#include "town/town_painter.h"

#include <cmath>

namespace burgolan {

void drawBrushOutline(CanvasOverlay& overlay, double x, double y, int radius)
{
    overlay.showOutline(QPointF(x, y), radius, Qt::black);
}

DrawingMode::DrawingMode(const ToolContext& context, QAction& drawingMode, QObject* parent)
    : QObject(parent)
    , context_(context)
    , drawingMode_(drawingMode)
{
    setObjectName(QStringLiteral("drawingMode"));
}

DrawingOptionsWindow* DrawingMode::optionsWindow() const
{
    return options_;
}

void DrawingMode::toggle(bool checked)
{
    TownCanvas* canvas = &context_.canvas;
    if (!checked) {
        // Hidden, not unloaded: size, colour and Rough Edges stay for the next time.
        if (options_)
            options_->hide();
        // When the mode ends through the window's close box, the window sets its crosshair after
        // this arrow.
        canvas->setMousePointer(kArrow);
        return;
    }
    if (!options_) {
        // A closed window is deleted later, from the event loop, so its unloaded signal clears
        // options_ at once; a toggle in between then cannot show the window about to go.
        options_ = new DrawingOptionsWindow(brush_, context_.style, context_.canvas, drawingMode_, context_.window);
        // The close box unloads it; the next toggle loads a fresh one.
        connect(options_, &DrawingOptionsWindow::unloaded, this, [this] { options_ = nullptr; });
    }
    options_->show();
    options_->setAlwaysOnTop(-1);
    options_->raise();
    // The outline marks the brush; the pointer itself is invisible.
    canvas->setMousePointer(kCustomPointer);
}

void DrawingMode::paintDab(QPointF centre)
{
    const DrawingStyle& style = context_.style;
    burgolan::paintDab(context_.document, centre, brush_.brush_size, style.ForeColor, style.FillColor);
}

void DrawingMode::dabWithOutline(double x, double y)
{
    paintDab(QPointF(x, y));
    drawBrushOutline(context_.canvas.overlay(), x, y, brush_.brush_size);
}

QString DrawingMode::stepName(const ToolEvent& event) const
{
    if (event.button == Qt::LeftButton && (event.modifiers & (Qt::AltModifier | Qt::ControlModifier)))
        return {}; // picks a colour, paints nothing
    // Without an earlier dab there is nothing to join, so Shift+click counts as a plain stroke.
    // press tests the same conditions in the same order, and the two must agree for the step to
    // carry the right name.
    if (event.button == Qt::LeftButton && (event.modifiers & Qt::ShiftModifier) && lastDab_)
        return QStringLiteral("Straight Line");
    return QStringLiteral("Brush Stroke");
}

void DrawingMode::ensureStroke()
{
    // Also a stroke whose step an undo closed in mid-drag goes on as a step of its own.
    context_.document.continueEdit(QStringLiteral("Brush Stroke"));
}

void DrawingMode::joinFromLastDab(QPointF to, bool includeEnd)
{
    if (!lastDab_)
        return;
    const DrawingStyle& style = context_.style;
    paintDabs(context_.document, joiningDabs(*lastDab_, to, brush_.brush_size, includeEnd), brush_.brush_size,
              style.ForeColor, style.FillColor);
}

void DrawingMode::pickColour(double x, double y)
{
    const QImage& town = context_.document.image();
    // Floor, not a plain cast: x = -0.5 would be cast to column 0, inside the town, while floor
    // gives -1, which the contains test turns down.
    const QPoint pixel(int(std::floor(x)), int(std::floor(y)));
    if (options_ && town.rect().contains(pixel))
        options_->setBars(QColor(town.pixel(pixel)));
}

void DrawingMode::press(const ToolEvent& event)
{
    const Qt::MouseButton button = event.button;
    const Qt::KeyboardModifiers modifiers = event.modifiers;
    const QPointF at = event.town;
    const double x = at.x();
    const double y = at.y();
    // Tested before Shift, so Ctrl+Shift+click picks a colour too. The early return leaves
    // lastDab_ alone: a pick does not move the start of the next straight line.
    if (button == Qt::LeftButton && (modifiers & (Qt::AltModifier | Qt::ControlModifier))) {
        picking_ = true;
        pickColour(x, y);
        return;
    }
    if (button == Qt::LeftButton && (modifiers & Qt::ShiftModifier) && lastDab_) {
        joinFromLastDab(at, true);
        showOutline(x, y);
    } else {
        // Other buttons paint a dab here too, as does a Shift+click before the first dab.
        dabWithOutline(x, y);
    }
    lastDab_ = at;
}

void DrawingMode::move(const ToolEvent& event)
{
    const double x = event.town.x();
    const double y = event.town.y();
    // Only the left button alone paints while moving.
    if (event.buttons == Qt::LeftButton && !picking_) {
        ensureStroke();
        // Plain dabs close the gap since the last event; the event's own dab may be rough.
        joinFromLastDab(QPointF(x, y), false);
        const QPoint offset = dragDabOffset(brush_.rough_edges, brush_.brush_size, sharedRandom());
        paintDab(QPointF(x + offset.x(), y + offset.y()));
        // The pointer position is kept, not the offset dab, so rough offsets do not add up and the
        // next join follows the pointer's path.
        lastDab_ = QPointF(x, y);
    }
    showOutline(x, y);
}

void DrawingMode::showOutline(double x, double y)
{
    CanvasOverlay& overlay = context_.canvas.overlay();
    overlay.clear();
    drawBrushOutline(overlay, x, y, brush_.brush_size);
}

void DrawingMode::release(const ToolEvent& event)
{
    const Qt::MouseButton button = event.button;
    const double x = event.town.x();
    const double y = event.town.y();
    if (picking_ && button == Qt::LeftButton) {
        picking_ = false;
        return;
    }
    ensureStroke();
    // This dab is plain even with rough edges on, since only moves apply the offset.
    dabWithOutline(x, y);
    lastDab_ = QPointF(x, y);
}

} // namespace burgolan
