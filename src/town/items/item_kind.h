#pragma once
// What every kind's file pair declares beside its struct: the types its town file description is
// written with and read into (town/town_file/item_json.h), and the tag a kind's reader is chosen
// by. Each kind's functions live in namespace `kinds`, overloaded on the kind: a kind converts to
// TownItem, so an overload under a generic function's own name that a kind lacked would quietly
// call the generic one again; under `kinds` a missing overload does not compile.
#include <type_traits>

class QJsonObject;
class QPainter;

namespace burgolan {

class ItemJsonWriter;
class ItemPictureNamer;
class LoadedPictures;
struct ItemMembers;

namespace kinds {

// Chooses the reader of one kind: kinds::read(Kind<BuildingItem>{}, ...).
template <class K>
using Kind = std::type_identity<K>;

} // namespace kinds

} // namespace burgolan
