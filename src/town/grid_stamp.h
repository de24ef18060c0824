#pragma once
// Stamp Grid into Town: the grid as the screen shows it, drawn into the town's pixels as one
// undo step, so it prints and saves with the town.
#include <functional>

namespace burgolan {

class TownDocument;
struct GridLook;

// Stamps in bands of rows; `progress` (if given) hears after each band how many of how many are
// done, so the largest towns can show how far it has got.
void stampGrid(TownDocument& document, const GridLook& grid,
               const std::function<void(int done, int total)>& progress = {});

// How many bands stampGrid stamps a town of `width` x `height` in.
int gridStampBands(int width, int height);

} // namespace burgolan
