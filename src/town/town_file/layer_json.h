#pragma once
// A layer's look as JSON, the same in the town file and the recovery journal: its name, whether it
// shows, whether it is locked, its opacity in per cent and the game master's mark.
#include "town/items/town_layer.h"
#include "town/town_file/json_text.h"

#include <QJsonObject>

#include <optional>

namespace burgolan {

// The longest layer name a file may give.
inline constexpr int kMaxLayerNameLength = 200;

void writeLayerLook(JsonText& json, const LayerLook& look);
// nullopt when a field is missing, of the wrong type or out of its range.
std::optional<LayerLook> readLayerLook(const QJsonObject& object);

} // namespace burgolan
