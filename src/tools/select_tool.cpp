#include "tools/select_tool.h"

#include "canvas/town_canvas.h"
#include "tools/enter_text_dialog.h"
#include "town/selection/item_operations.h"
#include "town/town_document.h"

#include <cmath>

namespace burgolan {

namespace {

QPoint pixelAt(QPointF town)
{
    return QPoint(int(std::floor(town.x())), int(std::floor(town.y())));
}

} // namespace

SelectTool::SelectTool(const ToolContext& context, ItemSelection& selection, QObject* parent)
    : QObject(parent)
    , context_(context)
    , selection_(selection)
{
    setObjectName(QStringLiteral("select"));
}

void SelectTool::activate()
{
    context_.canvas.setMousePointer(kSelectPointer);
    // Whatever the tool before left on the overlay (a building's preview) goes; the selection's
    // frames are kept apart and stay.
    context_.canvas.overlay().clear();
}

void SelectTool::deactivate()
{
    interrupt();
    context_.canvas.overlay().clear();
}

void SelectTool::showBand()
{
    CanvasOverlay& overlay = context_.canvas.overlay();
    overlay.clear();
    if (bandFrom_)
        overlay.showFrame(band_);
}

QString SelectTool::stepName(const ToolEvent& event) const
{
    if (event.button != Qt::LeftButton || (event.modifiers & Qt::ShiftModifier))
        return {};
    return context_.document.items().itemAt(pixelAt(event.town)) != 0 ? QStringLiteral("Move") : QString();
}

void SelectTool::press(const ToolEvent& event)
{
    if (event.button != Qt::LeftButton)
        return;
    const QPoint at = pixelAt(event.town);
    const ItemId hit = context_.document.items().itemAt(at);
    const bool shift = event.modifiers & Qt::ShiftModifier;
    if (hit != 0) {
        // What is picked is worked on next: new items go onto its layer.
        context_.document.setCurrentLayer(context_.document.items().layerOf(hit));
        emit layerPicked();
    }
    if (hit != 0 && shift) {
        if (selection_.contains(hit))
            selection_.remove(hit);
        else
            selection_.add(hit);
        return;
    }
    if (hit != 0) {
        if (!selection_.contains(hit))
            selection_.set({hit});
        dragFrom_ = at;
        return;
    }
    adding_ = shift;
    if (!adding_)
        selection_.clear();
    bandFrom_ = at;
    band_ = QRect(at, QSize(1, 1));
    showBand();
}

void SelectTool::move(const ToolEvent& event)
{
    if (!(event.buttons & Qt::LeftButton))
        return;
    const QPoint at = pixelAt(event.town);
    if (dragFrom_) {
        const QPoint delta = at - *dragFrom_;
        if (!delta.isNull()) {
            // A drag whose step an undo closed in mid-drag goes on as a step of its own.
            context_.document.continueEdit(QStringLiteral("Move"));
            moveSelection(delta);
            dragFrom_ = at;
        }
    } else if (bandFrom_) {
        band_ = QRect(*bandFrom_, at).normalized();
        showBand();
    }
}

void SelectTool::release(const ToolEvent& event)
{
    if (event.button != Qt::LeftButton)
        return;
    if (bandFrom_) {
        std::vector<ItemId> inside = context_.document.items().itemsInside(band_);
        bandFrom_.reset();
        showBand();
        if (adding_) {
            std::vector<ItemId> grown = selection_.ids();
            grown.insert(grown.end(), inside.begin(), inside.end());
            inside = std::move(grown);
        }
        selection_.set(std::move(inside));
    }
    dragFrom_.reset();
}

bool SelectTool::keyPress(const ToolEvent& event)
{
    if (selection_.isEmpty())
        return false;
    const int step = (event.modifiers & Qt::ShiftModifier) ? 10 : 1;
    switch (event.key) {
    case Qt::Key_Escape: selection_.clear(); return true;
    case Qt::Key_Delete: deleteSelected(context_.document, selection_); return true;
    case Qt::Key_Left: moveSelection({-step, 0}); return true;
    case Qt::Key_Right: moveSelection({step, 0}); return true;
    case Qt::Key_Up: moveSelection({0, -step}); return true;
    case Qt::Key_Down: moveSelection({0, step}); return true;
    default: return false;
    }
}

void SelectTool::moveSelection(QPoint delta)
{
    moveSelected(context_.document, selection_, delta, QStringLiteral("Move"));
}

bool SelectTool::doubleClick(const ToolEvent& event)
{
    const ItemId hit = context_.document.items().itemAt(pixelAt(event.town));
    const auto* label = std::get_if<LabelItem>(context_.document.items().find(hit));
    if (!label)
        return false;
    interrupt();
    selection_.set({hit});
    QString text = label->text;
    if (editLabelText(text) && text != label->text)
        restyleSelectedLabels(context_.document, selection_, [&text](LabelItem& l) { l.text = text; },
                              QStringLiteral("Edit Label"));
    return true;
}

void SelectTool::interrupt()
{
    dragFrom_.reset();
    if (bandFrom_) {
        bandFrom_.reset();
        showBand();
    }
}

} // namespace burgolan
