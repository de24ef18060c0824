#pragma once
// What the Layers panel and the Edit menu do to the town's layers, on the town document. Each
// change is one undo step, named as the panel names it.
#include "town/items/town_layer.h"
#include "town/items/item_index.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace burgolan {

class TownDocument;
class TownItems;

// "Layer N" for the first N from one past the number of layers that no layer is called yet.
QString newLayerName(const TownItems& items);
// The layer's place among the layers, 0 the bottom; nullopt when there is no such layer.
std::optional<std::size_t> layerPosition(const TownItems& items, LayerId layer);
// The items on `layer`, in drawing order.
std::vector<ItemId> itemsOnLayer(const TownItems& items, LayerId layer);

// A new layer "Layer N" just above the current layer, which it becomes, "Add Layer". Its id, or 0
// when it could not be made.
LayerId addLayerAboveCurrent(TownDocument& document);
// Takes the current layer out with its items in one step, "Delete Layer" (undo brings both back);
// the layer below it (or, for the bottom one, the new bottom) becomes current. False, changing
// nothing, when it is the last layer.
bool deleteCurrentLayer(TownDocument& document);

// The layer's look changed in one of the panel's ways; false when that changes nothing.
bool renameLayer(TownDocument& document, LayerId layer, const QString& name);      // "Rename Layer"
bool showLayer(TownDocument& document, LayerId layer, bool shown);                  // "Show Layer" / "Hide Layer"
bool lockLayer(TownDocument& document, LayerId layer, bool locked);                 // "Lock Layer" / "Unlock Layer"
bool setLayerOpacity(TownDocument& document, LayerId layer, int opacity);           // "Layer Opacity", 0..100
// "Game Master's Layer": the layer left out of the players' picture, printing and PDF (or put back).
bool setLayerGameMasterOnly(TownDocument& document, LayerId layer, bool gameMasterOnly);
// The layer to `position` among the layers (0 the bottom), "Move Layer".
bool moveLayerTo(TownDocument& document, LayerId layer, std::size_t position);

// Those of `ids` not yet on `layer` onto it in one step, "Move to Layer". False when none moved.
bool moveItemsToLayer(TownDocument& document, const std::vector<ItemId>& ids, LayerId layer);

} // namespace burgolan
