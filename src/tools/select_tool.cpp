#include "tools/select_tool.h"

#include "canvas/town_canvas.h"
#include "tools/enter_text_dialog.h"
#include "town/town_document.h"
#include "town/town_painter.h"

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

QPoint pixelAt(QPointF town)
{
    return QPoint(int(std::floor(town.x())), int(std::floor(town.y())));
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
    context_.canvas.setMousePointer(kSelectPointer);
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
    return QStringLiteral("%1 at %2, %3").arg(itemKindName(*item)).arg(frame.x()).arg(frame.y());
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

bool SelectTool::doubleClick(const ToolEvent& event)
{
    const ItemId hit = context_.document.items().itemAt(pixelAt(event.town));
    const auto* label = std::get_if<LabelItem>(context_.document.items().find(hit));
    if (!label)
        return false;
    interrupt();
    select({hit});
    QString text = label->text;
    if (editLabelText(text) && text != label->text)
        restyleLabels([&text](LabelItem& l) { l.text = text; }, QStringLiteral("Edit Label"));
    return true;
}

void SelectTool::copy()
{
    if (selected_.empty())
        return;
    std::vector<ItemId> ids = selected_;
    std::sort(ids.begin(), ids.end());
    copied_.clear();
    for (const ItemId id : ids)
        if (const TownItem* item = context_.document.items().find(id))
            copied_.push_back(*item);
}

void SelectTool::cut()
{
    if (selected_.empty())
        return;
    copy();
    const std::vector<ItemId> gone = std::move(selected_);
    selected_.clear();
    context_.document.removeItems(gone, QStringLiteral("Cut"));
    refresh();
}

void SelectTool::paste(std::optional<QPoint> at)
{
    if (copied_.empty())
        return;
    QRect frame;
    for (const TownItem& item : copied_)
        frame |= itemFrame(item);
    const QPoint delta = at ? *at - frame.center() : QPoint(10, 10);
    TownDocument& document = context_.document;
    const bool ownStep = !document.editOpen();
    if (ownStep)
        document.beginEdit(QStringLiteral("Paste"));
    std::vector<ItemId> pasted;
    for (const TownItem& item : copied_)
        if (document.addItem(movedItem(item, delta)))
            pasted.push_back(document.items().topmost());
    if (ownStep)
        document.endEdit();
    // The next paste lands beside this one.
    if (!at)
        for (TownItem& item : copied_)
            item = movedItem(item, delta);
    select(std::move(pasted));
}

bool SelectTool::changeSelection(const std::function<std::optional<TownItem>(const TownItem&)>& change,
                                 const QString& stepName)
{
    std::vector<std::pair<ItemId, TownItem>> changes;
    for (const ItemId id : selected_)
        if (const TownItem* item = context_.document.items().find(id))
            if (auto changed = change(*item))
                changes.emplace_back(id, std::move(*changed));
    if (changes.empty())
        return false;
    context_.document.replaceItems(changes, stepName);
    refresh();
    return true;
}

bool SelectTool::hasBuildings() const
{
    return std::any_of(selected_.begin(), selected_.end(), [this](ItemId id) {
        const TownItem* item = context_.document.items().find(id);
        return item && std::holds_alternative<BuildingItem>(*item);
    });
}

bool SelectTool::turnSelection(int degrees, TurnDirection direction)
{
    return changeSelection(
        [&](const TownItem& item) -> std::optional<TownItem> {
            const auto* building = std::get_if<BuildingItem>(&item);
            if (!building)
                return std::nullopt;
            BuildingTurn turn = building->turn;
            turn.degrees = degrees;
            turn.direction = direction == TurnDirection::None ? TurnDirection::Clockwise : direction;
            return turnedBuilding(*building, turn);
        },
        QStringLiteral("Turn"));
}

bool SelectTool::mirrorSelection()
{
    return changeSelection(
        [](const TownItem& item) -> std::optional<TownItem> {
            const auto* building = std::get_if<BuildingItem>(&item);
            if (!building)
                return std::nullopt;
            BuildingTurn turn = building->turn;
            turn.mirrored = !turn.mirrored;
            return turnedBuilding(*building, turn);
        },
        QStringLiteral("Mirror"));
}

void SelectTool::reorder(bool toFront, const QString& stepName)
{
    if (selected_.empty())
        return;
    // A copy: the document's signals refresh the selection while it works.
    const std::vector<ItemId> ids = selected_;
    std::vector<ItemId> renamed = context_.document.reorderItems(ids, toFront, stepName);
    renamed.erase(std::remove(renamed.begin(), renamed.end(), ItemId(0)), renamed.end());
    select(std::move(renamed));
}

void SelectTool::bringToFront()
{
    reorder(true, QStringLiteral("Bring to Front"));
}

void SelectTool::sendToBack()
{
    reorder(false, QStringLiteral("Send to Back"));
}

const LabelItem* SelectTool::firstLabel() const
{
    for (const ItemId id : selected_)
        if (const auto* label = std::get_if<LabelItem>(context_.document.items().find(id)))
            return label;
    return nullptr;
}

void SelectTool::restyleLabels(const std::function<void(LabelItem&)>& change, const QString& stepName)
{
    const QSize town = context_.document.size();
    changeSelection(
        [&](const TownItem& item) -> std::optional<TownItem> {
            const auto* label = std::get_if<LabelItem>(&item);
            if (!label)
                return std::nullopt;
            LabelItem changed = *label;
            change(changed);
            auto lettered = letteredAgain(town, changed);
            if (!lettered)
                return std::nullopt;
            return TownItem(std::move(*lettered));
        },
        stepName);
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
