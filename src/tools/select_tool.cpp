#include "tools/select_tool.h"

#include "canvas/town_canvas.h"
#include "town/town_document.h"

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

QPoint pixelAt(QPointF town)
{
    return QPoint(int(std::floor(town.x())), int(std::floor(town.y())));
}

QString kindName(const TownItem& item)
{
    if (std::holds_alternative<BuildingItem>(item))
        return QStringLiteral("Building");
    if (const auto* label = std::get_if<LabelItem>(&item))
        return QStringLiteral("Label \"%1\"").arg(label->text);
    if (std::holds_alternative<StrokeItem>(item))
        return QStringLiteral("Stroke");
    return QStringLiteral("Grid");
}

} // namespace

SelectTool::SelectTool(const ToolContext& context, QObject* parent)
    : QObject(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("select"));
    // Undo, redo and a new town may take selected items away.
    connect(&context_.document, &TownDocument::historyChanged, this, [this] {
        if (!selected_.empty())
            refresh();
    });
    connect(&context_.document, &TownDocument::townReplaced, this, [this] { select({}); });
}

void SelectTool::activate()
{
    context_.canvas.setMousePointer(kArrow);
    refresh();
}

void SelectTool::deactivate()
{
    interrupt();
    select({});
    context_.canvas.overlay().clear();
}

void SelectTool::select(std::vector<ItemId> ids)
{
    selected_ = std::move(ids);
    refresh();
}

void SelectTool::refresh()
{
    const TownItems& items = context_.document.items();
    selected_.erase(std::remove_if(selected_.begin(), selected_.end(), [&](ItemId id) { return !items.find(id); }),
                    selected_.end());
    CanvasOverlay& overlay = context_.canvas.overlay();
    overlay.clear();
    for (const ItemId id : selected_)
        overlay.showFrame(items.boundsOf(id));
    if (bandFrom_)
        overlay.showFrame(band_);
    emit selectionChanged(describe());
}

QString SelectTool::describe() const
{
    if (selected_.empty())
        return {};
    if (selected_.size() > 1)
        return QStringLiteral("%1 items").arg(selected_.size());
    const TownItem* item = context_.document.items().find(selected_.front());
    if (!item)
        return {};
    const QRect frame = context_.document.items().boundsOf(selected_.front());
    return QStringLiteral("%1 at %2, %3").arg(kindName(*item)).arg(frame.x()).arg(frame.y());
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
    if (hit != 0 && shift) {
        const auto found = std::find(selected_.begin(), selected_.end(), hit);
        if (found == selected_.end())
            selected_.push_back(hit);
        else
            selected_.erase(found);
        refresh();
        return;
    }
    if (hit != 0) {
        if (std::find(selected_.begin(), selected_.end(), hit) == selected_.end())
            selected_ = {hit};
        dragFrom_ = at;
        refresh();
        return;
    }
    adding_ = shift;
    if (!adding_)
        selected_.clear();
    bandFrom_ = at;
    band_ = QRect(at, QSize(1, 1));
    refresh();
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
            moveSelection(delta, QStringLiteral("Move"));
            dragFrom_ = at;
        }
    } else if (bandFrom_) {
        band_ = QRect(*bandFrom_, at).normalized();
        refresh();
    }
}

void SelectTool::release(const ToolEvent& event)
{
    if (event.button != Qt::LeftButton)
        return;
    if (bandFrom_) {
        std::vector<ItemId> inside = context_.document.items().itemsInside(band_);
        bandFrom_.reset();
        if (adding_) {
            for (const ItemId id : inside)
                if (std::find(selected_.begin(), selected_.end(), id) == selected_.end())
                    selected_.push_back(id);
            refresh();
        } else {
            select(std::move(inside));
        }
    }
    dragFrom_.reset();
}

bool SelectTool::keyPress(const ToolEvent& event)
{
    const int step = (event.modifiers & Qt::ShiftModifier) ? 10 : 1;
    switch (event.key) {
    case Qt::Key_Escape:
        if (selected_.empty())
            return false;
        select({});
        return true;
    case Qt::Key_Delete:
        if (selected_.empty())
            return false;
        deleteSelection();
        return true;
    case Qt::Key_Left: moveSelection({-step, 0}, QStringLiteral("Move")); return !selected_.empty();
    case Qt::Key_Right: moveSelection({step, 0}, QStringLiteral("Move")); return !selected_.empty();
    case Qt::Key_Up: moveSelection({0, -step}, QStringLiteral("Move")); return !selected_.empty();
    case Qt::Key_Down: moveSelection({0, step}, QStringLiteral("Move")); return !selected_.empty();
    default: return false;
    }
}

void SelectTool::moveSelection(QPoint delta, const QString& stepName)
{
    if (selected_.empty())
        return;
    context_.document.moveItems(selected_, delta, stepName);
    refresh();
}

void SelectTool::deleteSelection()
{
    if (selected_.empty())
        return;
    const std::vector<ItemId> gone = std::move(selected_);
    selected_.clear();
    context_.document.removeItems(gone, QStringLiteral("Delete"));
    refresh();
}

void SelectTool::interrupt()
{
    dragFrom_.reset();
    if (bandFrom_) {
        bandFrom_.reset();
        refresh();
    }
}

} // namespace burgolan
