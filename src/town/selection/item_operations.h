#pragma once
// What the Edit menu, the Rotate menu, the label styles and the selection tool do to the
// selected items, on the town document, the selection and the item clipboard. Each change is
// one undo step, named as the menus name it.
#include "town/items/town_item.h"
#include "town/selection/item_clipboard.h"
#include "town/selection/item_selection.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace burgolan {

class TownDocument;

// Those of `ids` that are in the town, in drawing order (a selection keeps the order they were
// picked in).
std::vector<ItemId> inDrawingOrder(const TownDocument& document, const std::vector<ItemId>& ids);

// Takes the selected items out of the town, "Delete". False when nothing was selected.
bool deleteSelected(TownDocument& document, ItemSelection& selection);
// Keeps the selected items (in drawing order) for pasteItems(); the clipboard is left as it was
// when nothing is selected.
void copySelected(const TownDocument& document, const ItemSelection& selection, ItemClipboard& clipboard);
// copySelected(), then takes them out, "Cut".
bool cutSelected(TownDocument& document, ItemSelection& selection, ItemClipboard& clipboard);
// Adds the kept items as one step "Paste" and selects them: centred on town pixel `at`, or
// without one (the pointer is off the town) 10 pixels right of and below where they were, and
// the next paste without one beside that.
void pasteItems(TownDocument& document, ItemSelection& selection, ItemClipboard& clipboard, std::optional<QPoint> at);

// Moves the selected items by `delta` as step `stepName` (or within the step a drag keeps open).
bool moveSelected(TownDocument& document, const ItemSelection& selection, QPoint delta, const QString& stepName);
// Puts the selection above, or below, every other item, "Bring to Front" / "Send to Back", and
// selects the items where they now are.
void bringSelectedToFront(TownDocument& document, ItemSelection& selection);
void sendSelectedToBack(TownDocument& document, ItemSelection& selection);

bool hasSelectedBuildings(const TownDocument& document, const ItemSelection& selection);
// Turns the selected buildings from their bitmaps, "Turn"; buildings that cannot be turned (no
// bitmap kept) stay. False when nothing was turned.
bool turnSelectedBuildings(TownDocument& document, const ItemSelection& selection, int degrees,
                           TurnDirection direction);
// True when a selected label can be turned: lettered level or turned, not set along a curve.
bool hasSelectedTurnableLabels(const TownDocument& document, const ItemSelection& selection);
// A label's angle after the Rotate menu's turn of `degrees` in `direction` (None turns clockwise,
// as for buildings): the angle itself, never added to the one it had, so a turn twice is that turn.
int labelAngleOf(int degrees, TurnDirection direction);
// What the Rotate menu does from the selection tool, as one step "Turn": the selected buildings
// as turnSelectedBuildings() turns them and the selected labels not set along a curve lettered
// again at labelAngleOf(). False when nothing was turned.
bool turnSelectedItems(TownDocument& document, const ItemSelection& selection, int degrees, TurnDirection direction);
// Mirrors the selected buildings left to right, "Mirror".
bool mirrorSelectedBuildings(TownDocument& document, const ItemSelection& selection);

// The first selected label, or nullptr.
const LabelItem* firstSelectedLabel(const TownDocument& document, const ItemSelection& selection);
// Letters every selected label again after `change`, as one step `stepName`.
bool restyleSelectedLabels(TownDocument& document, const ItemSelection& selection,
                           const std::function<void(LabelItem&)>& change, const QString& stepName);

} // namespace burgolan
