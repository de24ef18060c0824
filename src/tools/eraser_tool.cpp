#include "tools/eraser_tool.h"

#include "canvas/town_canvas.h"
#include "core/stroke_dabs.h"
#include "tools/brush_settings.h"
#include "tools/drawing_mode.h"
#include "town/drawing_style.h"
#include "town/town_document.h"
#include "town/erasing/paint_eraser.h"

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
    // Its own pointer, centred where the overlay's brush outline is.
    pointerBefore_ = context_.canvas.mousePointer();
    context_.canvas.setMousePointer(kEraserPointer);
}

void EraserTool::deactivate()
{
    interrupt();
    context_.canvas.overlay().clear();
    // Building mode has its pointer back, as it was before this tool.
    if (pointerBefore_ != 0)
        context_.canvas.setMousePointer(pointerBefore_);
}

void EraserTool::erase(const std::vector<QPointF>& centres)
{
    TownDocument& document = context_.document;
    if (!document.currentLayerTakesDrawing())
        return;
    const double radius = brush_.brush_size;
    Erasing erasing = eraseOnLayer(document.items(), document.size(), document.currentLayer(), centres, radius);
    std::vector<ItemEdit> edits;
    for (auto& [id, item] : erasing.erased)
        edits.push_back(ReplaceItem{id, std::move(item)});
    if (!erasing.overBase.empty()) {
        // Over the base itself the background colour goes into it: a stroke under every item.
        const QColor back = context_.style.BackColor;
        const TownItem* base = document.items().find(baseStroke_);
        const auto* stroke = base ? std::get_if<StrokeItem>(base) : nullptr;
        if (stroke && stroke->intoBase && stroke->radius == radius && stroke->fill == back) {
            StrokeItem longer = *stroke;
            longer.dabs.insert(longer.dabs.end(), erasing.overBase.begin(), erasing.overBase.end());
            edits.push_back(ReplaceItem{baseStroke_, std::move(longer)});
        } else {
            baseStroke_ = document.items().counters().nextId;
            StrokeItem into{back, back, radius, erasing.overBase};
            into.intoBase = true;
            edits.push_back(AddItem{0, std::move(into), OrderPlace::bottom(), document.items().layers().front().id});
        }
    }
    if (!edits.empty())
        document.apply(std::move(edits));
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
    baseStroke_ = 0;
}

QString EraserTool::stepName(const ToolEvent& event) const
{
    return event.button == Qt::LeftButton ? QStringLiteral("Erase") : QString();
}

} // namespace burgolan
