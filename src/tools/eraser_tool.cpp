#include "tools/eraser_tool.h"

#include "canvas/town_canvas.h"
#include "core/stroke_dabs.h"
#include "tools/brush_settings.h"
#include "tools/drawing_mode.h"
#include "town/town_document.h"
#include "town/town_painter.h"

namespace burgolan {

EraserTool::EraserTool(const ToolContext& context, const BrushSettings& brush, QObject* parent)
    : QObject(parent)
    , context_(context)
    , brush_(brush)
{
    setObjectName(QStringLiteral("eraser"));
}

void EraserTool::activate()
{
    context_.canvas.setMousePointer(kCustomPointer);
}

void EraserTool::deactivate()
{
    interrupt();
    context_.canvas.overlay().clear();
    context_.canvas.setMousePointer(kArrow);
}

void EraserTool::erase(const std::vector<QPointF>& centres)
{
    const QColor back = context_.style.BackColor;
    paintDabs(context_.document, centres, brush_.brush_size, back, back);
}

void EraserTool::showOutline(QPointF at)
{
    CanvasOverlay& overlay = context_.canvas.overlay();
    overlay.clear();
    drawBrushOutline(overlay, at.x(), at.y(), brush_.brush_size);
}

void EraserTool::press(const ToolEvent& event)
{
    if (event.button != Qt::LeftButton)
        return;
    erase({event.town});
    last_ = event.town;
    showOutline(event.town);
}

void EraserTool::move(const ToolEvent& event)
{
    if (last_ && (event.buttons & Qt::LeftButton)) {
        // Also a drag whose step an undo closed in mid-drag goes on as a step of its own.
        context_.document.continueEdit(QStringLiteral("Erase"));
        erase(joiningDabs(*last_, event.town, brush_.brush_size, true));
        last_ = event.town;
    }
    showOutline(event.town);
}

void EraserTool::release(const ToolEvent& event)
{
    if (event.button == Qt::LeftButton)
        interrupt();
}

void EraserTool::interrupt()
{
    last_.reset();
}

QString EraserTool::stepName(const ToolEvent& event) const
{
    return event.button == Qt::LeftButton ? QStringLiteral("Erase") : QString();
}

} // namespace burgolan
