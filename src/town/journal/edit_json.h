#pragma once
// One edit of a step as the journal writes it: its kind's name, the item it names, and what
// that kind of edit holds (an item as a place in the record's list of items, a place in the
// order, a drag's moves). Every kind of ItemEdit has its name, its writer and its reader here,
// chosen from the variant itself: a kind left out does not compile.
#include "town/items/item_edit.h"
#include "town/town_file/json_text.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace burgolan::journal {

// Writes `edit` as a JSON object; an item it holds is named by its place in `listed`, which it
// joins.
void writeEdit(JsonText& json, const ItemEdit& edit, std::vector<const TownItem*>& listed);

// The edit `object` holds, its item taken from `items`; nullopt with the reason in `why`.
std::optional<ItemEdit> readEdit(const QJsonObject& object, const std::vector<TownItem>& items, QString& why);

} // namespace burgolan::journal
