#include "tools/select_tool.h"

#include "canvas/pointer_snap.h"
#include "canvas/town_canvas.h"
#include "core/grid/grid_moves.h"
#include "tools/edit_label_dialog.h"
#include "town/erasing/paint_eraser.h"
#include "town/selection/building_scaling.h"
#include "town/selection/item_operations.h"
#include "town/selection/move_anchor.h"
#include "town/town_document.h"

#include <cmath>

namespace burgolan {

namespace {

QPoint pixelAt(QPointF town)
{
    return QPoint(int(std::floor(town.x())), int(std::floor(town.y())));
}

// An area over the whole town (the ground Fill Ground lays) lies under every press: a click
// picks it, but a drag from it draws a band, as over bare town, unless it is picked already.
bool isGround(const TownDocument& document, ItemId id)
{
    const TownItem* item = document.items().find(id);
    return item && coversTown(*item, document.size());
}

// The item a press at `at` works on: the ground only when it is picked already.
ItemId pressedItem(const TownDocument& document, const ItemSelection& selection, QPoint at)
{
    const ItemId hit = document.items().itemAt(at);
    return hit != 0 && isGround(document, hit) && !selection.contains(hit) ? 0 : hit;
}

} // namespace

SelectTool::SelectTool(const ToolContext& context, ItemSelection& selection, QObject* parent)
    : QObject(parent)
    , context_(context)
    , selection_(selection)
    , points_(context.document, selection, context.canvas)
{
    setObjectName(QStringLiteral("select"));
    connect(&selection_, &ItemSelection::changed, this, [this] { points_.refresh(); });
}

void SelectTool::activate()
{
    pointerBefore_ = context_.canvas.mousePointer();
    context_.canvas.setMousePointer(kSelectPointer);
    // Whatever the tool before left on the overlay (a building's preview) goes; the selection's
    // frames are kept apart and stay.
    context_.canvas.overlay().clear();
    points_.setShown(true);
}

void SelectTool::deactivate()
{
    interrupt();
    points_.setShown(false);
    context_.canvas.overlay().clear();
    // As the eraser and the Path tool do: its own pointer does not stay on for the next tool.
    // Building mode has its pointer back, as it was before this tool.
    if (pointerBefore_ != 0)
        context_.canvas.setMousePointer(pointerBefore_);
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
    if (points_.handleUnder(event))
        return QStringLiteral("Move Point");
    return pressedItem(context_.document, selection_, pixelAt(event.town)) != 0 ? QStringLiteral("Move") : QString();
}

void SelectTool::press(const ToolEvent& event)
{
    if (event.button != Qt::LeftButton)
        return;
    const QPoint at = pixelAt(event.town);
    const bool shift = event.modifiers & Qt::ShiftModifier;
    // The handles lie over the town: a press on one takes its point, whatever lies under it.
    if (const std::optional<ItemId> path = shift ? std::nullopt : points_.handleUnder(event)) {
        context_.document.setCurrentLayer(context_.document.items().layerOf(*path));
        emit layerPicked();
        points_.pressHandle(event);
        return;
    }
    points_.unpick();
    const ItemId hit = pressedItem(context_.document, selection_, at);
    groundUnder_ = hit == 0 ? context_.document.items().itemAt(at) : 0;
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
        if (selection_.contains(hit))
            points_.pressItem(hit, event); // a click on a selected path's curve adds a point
        else
            selection_.set({hit});
        // The item under the pointer is the one a user watches as they drag: it is the one a
        // snapped drag puts on the grid, whichever was picked first.
        drag_ = MoveDrag{at, {}, moveAnchor(*context_.document.items().find(hit))};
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
    if (points_.dragging()) {
        points_.move(event);
        return;
    }
    const QPoint at = pixelAt(event.town);
    if (drag_) {
        const QPoint dragged = at - drag_->from;
        const std::optional<GridSnap> snap = snapFor(context_.canvas, event);
        const QPoint wanted = snap ? snappedDisplacement(drag_->anchor, dragged, *snap) : dragged;
        const QPoint delta = wanted - drag_->moved;
        if (!delta.isNull()) {
            points_.selectionMoved();
            // A drag whose step an undo closed in mid-drag goes on as a step of its own.
            context_.document.continueEdit(QStringLiteral("Move"));
            moveSelection(delta);
            drag_->moved = wanted;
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
        // A click on the ground, without a drag, picks it.
        if (groundUnder_ != 0 && band_.size() == QSize(1, 1))
            inside = {groundUnder_};
        groundUnder_ = 0;
        bandFrom_.reset();
        showBand();
        if (adding_) {
            std::vector<ItemId> grown = selection_.ids();
            grown.insert(grown.end(), inside.begin(), inside.end());
            inside = std::move(grown);
        }
        selection_.set(std::move(inside));
    }
    drag_.reset();
    points_.release();
}

bool SelectTool::keyPress(const ToolEvent& event)
{
    if (selection_.isEmpty())
        return false;
    // [ and ] scale the selected buildings a step, as they step a new building's scale.
    if ((event.key == Qt::Key_BracketLeft || event.key == Qt::Key_BracketRight)
        && selectionHasScalableBuilding(context_.document, selection_)) {
        stepSelectedBuildings(context_.document, selection_, event.key == Qt::Key_BracketRight);
        return true;
    }
    const QSize step = arrowStep(event);
    // A picked point takes Delete and the arrows, as the selection would.
    if (points_.hasPick()) {
        switch (event.key) {
        case Qt::Key_Delete: return points_.deletePicked();
        case Qt::Key_Left: return points_.nudgePicked({double(-step.width()), 0});
        case Qt::Key_Right: return points_.nudgePicked({double(step.width()), 0});
        case Qt::Key_Up: return points_.nudgePicked({0, double(-step.height())});
        case Qt::Key_Down: return points_.nudgePicked({0, double(step.height())});
        default: break;
        }
    }
    switch (event.key) {
    case Qt::Key_Escape: selection_.clear(); return true;
    case Qt::Key_Delete: deleteSelected(context_.document, selection_); return true;
    case Qt::Key_Left: moveSelection({-step.width(), 0}); return true;
    case Qt::Key_Right: moveSelection({step.width(), 0}); return true;
    case Qt::Key_Up: moveSelection({0, -step.height()}); return true;
    case Qt::Key_Down: moveSelection({0, step.height()}); return true;
    default: return false;
    }
}

QSize SelectTool::arrowStep(const ToolEvent& event) const
{
    // A cell keeps what lies on the grid on it; Shift asks no more than that.
    if (const std::optional<GridSnap> snap = snapFor(context_.canvas, event))
        return gridArrowStep(snap->grid);
    const int step = (event.modifiers & Qt::ShiftModifier) ? 10 : 1;
    return {step, step};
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
    int angle = label->angle;
    // A label set along a curve keeps following it: only its text changes.
    if (editLabel(text, angle, !label->curve) && (text != label->text || angle != label->angle))
        restyleSelectedLabels(
            context_.document, selection_,
            [&](LabelItem& l) {
                l.text = text;
                l.angle = angle;
            },
            QStringLiteral("Edit Label"));
    return true;
}

void SelectTool::interrupt()
{
    points_.interrupt();
    drag_.reset();
    if (bandFrom_) {
        bandFrom_.reset();
        showBand();
    }
}

} // namespace burgolan
