#pragma once
// Stamp Grid into Town: the grid as the screen shows it, drawn into the town's pixels as one
// undo step, so it prints and saves with the town.
namespace burgolan {

class TownDocument;
struct GridLook;

void stampGrid(TownDocument& document, const GridLook& grid);

} // namespace burgolan
