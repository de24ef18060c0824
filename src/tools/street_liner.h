#pragma once
// Line the Street: the window with its choices, the houses it would place shown in the canvas
// overlay while it is open (never drawn into the town), then, on OK, those houses as one undo
// step "Line the Street" of ordinary buildings on the current layer.
#include "canvas/tool_context.h"
#include "town/items/item_index.h"

namespace burgolan {

// Lines path `street` with houses from the palette (lining_houses.h) at the current building
// scale. A hidden or locked current layer refuses as other tools do; Cancel changes nothing.
void lineTheStreet(const ToolContext& context, ItemId street);

} // namespace burgolan
