#include "town/selection/item_operations.h"

#include "town/town_document.h"
#include "town/town_painter.h"

#include <algorithm>

namespace burgolan {

namespace {

using ItemChanges = std::vector<std::pair<ItemId, TownItem>>;

// Adds to `changes` each selected item of kind `Kind` that `change` gives a new version of.
template <typename Kind>
void collectChanges(const TownDocument& document, const ItemSelection& selection,
                    const std::function<std::optional<Kind>(const Kind&)>& change, ItemChanges& changes)
{
    for (const ItemId id : selection.ids())
        if (const auto* item = std::get_if<Kind>(document.items().find(id)))
            if (auto changed = change(*item))
                changes.emplace_back(id, TownItem(std::move(*changed)));
}

bool replaceChanged(TownDocument& document, const ItemChanges& changes, const QString& stepName)
{
    return !changes.empty() && document.replaceItems(changes, stepName);
}

// Replaces each selected item of kind `Kind` that `change` gives a new version of, as one step.
template <typename Kind>
bool changeSelected(TownDocument& document, const ItemSelection& selection,
                    const std::function<std::optional<Kind>(const Kind&)>& change, const QString& stepName)
{
    ItemChanges changes;
    collectChanges<Kind>(document, selection, change, changes);
    return replaceChanged(document, changes, stepName);
}

// The selected buildings turned by `turnOf` their present turn.
void collectTurns(const TownDocument& document, const ItemSelection& selection,
                  const std::function<BuildingTurn(BuildingTurn)>& turnOf, ItemChanges& changes)
{
    collectChanges<BuildingItem>(
        document, selection, [&](const BuildingItem& building) { return turnedBuilding(building, turnOf(building.turn)); },
        changes);
}

bool changeSelectedTurns(TownDocument& document, const ItemSelection& selection,
                         const std::function<BuildingTurn(BuildingTurn)>& turnOf, const QString& stepName)
{
    ItemChanges changes;
    collectTurns(document, selection, turnOf, changes);
    return replaceChanged(document, changes, stepName);
}

BuildingTurn menuTurn(BuildingTurn turn, int degrees, TurnDirection direction)
{
    turn.degrees = degrees;
    turn.direction = direction == TurnDirection::None ? TurnDirection::Clockwise : direction;
    return turn;
}

bool removeSelected(TownDocument& document, ItemSelection& selection, const QString& stepName)
{
    if (selection.isEmpty())
        return false;
    const std::vector<ItemId> gone = selection.ids();
    selection.clear();
    return document.removeItems(gone, stepName);
}

void reorderSelected(TownDocument& document, ItemSelection& selection, bool toFront, const QString& stepName)
{
    if (selection.isEmpty())
        return;
    // Ids stay with their items: the selection is the same after.
    document.reorderItems(selection.ids(), toFront, stepName);
}

} // namespace

std::vector<ItemId> inDrawingOrder(const TownDocument& document, const std::vector<ItemId>& ids)
{
    std::vector<std::pair<ItemPlace, ItemId>> placed;
    placed.reserve(ids.size());
    for (const ItemId id : ids)
        if (const std::optional<ItemPlace> place = document.items().placeOf(id))
            placed.emplace_back(*place, id);
    std::sort(placed.begin(), placed.end());
    placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
    std::vector<ItemId> ordered;
    ordered.reserve(placed.size());
    for (const auto& [place, id] : placed)
        ordered.push_back(id);
    return ordered;
}

bool deleteSelected(TownDocument& document, ItemSelection& selection)
{
    return removeSelected(document, selection, QStringLiteral("Delete"));
}

void copySelected(const TownDocument& document, const ItemSelection& selection, ItemClipboard& clipboard)
{
    if (selection.isEmpty())
        return;
    std::vector<TownItem> copied;
    for (const ItemId id : inDrawingOrder(document, selection.ids()))
        copied.push_back(*document.items().find(id));
    clipboard.set(std::move(copied));
}

bool cutSelected(TownDocument& document, ItemSelection& selection, ItemClipboard& clipboard)
{
    copySelected(document, selection, clipboard);
    return removeSelected(document, selection, QStringLiteral("Cut"));
}

void pasteItems(TownDocument& document, ItemSelection& selection, ItemClipboard& clipboard, std::optional<QPoint> at)
{
    if (clipboard.isEmpty())
        return;
    QRect frame;
    for (const TownItem& item : clipboard.items())
        frame |= itemFrame(item);
    const QPoint delta = at ? *at - frame.center() : QPoint(10, 10);
    const bool ownStep = !document.editOpen();
    if (ownStep)
        document.beginEdit(QStringLiteral("Paste"));
    std::vector<ItemId> pasted;
    for (const TownItem& item : clipboard.items())
        if (const ItemId added = document.addItem(movedItem(item, delta)))
            pasted.push_back(added);
    if (ownStep)
        document.endEdit();
    if (!at)
        clipboard.shift(delta);
    selection.set(std::move(pasted));
}

bool moveSelected(TownDocument& document, const ItemSelection& selection, QPoint delta, const QString& stepName)
{
    if (selection.isEmpty())
        return false;
    // A copy: the selection may drop ids while the document works.
    const std::vector<ItemId> ids = selection.ids();
    return document.moveItems(ids, delta, stepName);
}

void bringSelectedToFront(TownDocument& document, ItemSelection& selection)
{
    reorderSelected(document, selection, true, QStringLiteral("Bring to Front"));
}

void sendSelectedToBack(TownDocument& document, ItemSelection& selection)
{
    reorderSelected(document, selection, false, QStringLiteral("Send to Back"));
}

bool hasSelectedBuildings(const TownDocument& document, const ItemSelection& selection)
{
    return std::any_of(selection.ids().begin(), selection.ids().end(), [&](ItemId id) {
        const TownItem* item = document.items().find(id);
        return item && std::holds_alternative<BuildingItem>(*item);
    });
}

bool turnSelectedBuildings(TownDocument& document, const ItemSelection& selection, int degrees,
                           TurnDirection direction)
{
    return changeSelectedTurns(
        document, selection, [&](BuildingTurn turn) { return menuTurn(turn, degrees, direction); },
        QStringLiteral("Turn"));
}

bool hasSelectedTurnableLabels(const TownDocument& document, const ItemSelection& selection)
{
    return std::any_of(selection.ids().begin(), selection.ids().end(), [&](ItemId id) {
        const auto* label = std::get_if<LabelItem>(document.items().find(id));
        return label && !label->curve;
    });
}

int labelAngleOf(int degrees, TurnDirection direction)
{
    const int angle = degrees % 360;
    return direction == TurnDirection::Counterclockwise ? -angle : angle;
}

bool turnSelectedItems(TownDocument& document, const ItemSelection& selection, int degrees, TurnDirection direction)
{
    ItemChanges changes;
    collectTurns(document, selection, [&](BuildingTurn turn) { return menuTurn(turn, degrees, direction); }, changes);
    const int angle = labelAngleOf(degrees, direction);
    const QSize town = document.size();
    collectChanges<LabelItem>(
        document, selection,
        [&](const LabelItem& label) -> std::optional<LabelItem> {
            if (label.curve)
                return std::nullopt;
            LabelItem turned = label;
            turned.angle = angle;
            return letteredAgain(town, turned);
        },
        changes);
    return replaceChanged(document, changes, QStringLiteral("Turn"));
}

bool mirrorSelectedBuildings(TownDocument& document, const ItemSelection& selection)
{
    return changeSelectedTurns(
        document, selection,
        [](BuildingTurn turn) {
            turn.mirrored = !turn.mirrored;
            return turn;
        },
        QStringLiteral("Mirror"));
}

const LabelItem* firstSelectedLabel(const TownDocument& document, const ItemSelection& selection)
{
    for (const ItemId id : selection.ids())
        if (const auto* label = std::get_if<LabelItem>(document.items().find(id)))
            return label;
    return nullptr;
}

bool restyleSelectedLabels(TownDocument& document, const ItemSelection& selection,
                           const std::function<void(LabelItem&)>& change, const QString& stepName)
{
    const QSize town = document.size();
    return changeSelected<LabelItem>(
        document, selection,
        [&](const LabelItem& label) {
            LabelItem changed = label;
            change(changed);
            return letteredAgain(town, changed);
        },
        stepName);
}

} // namespace burgolan
