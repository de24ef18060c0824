#include "town/grid_stamp.h"

#include "town/items/town_items.h"
#include "town/town_document.h"

#include <algorithm>

namespace burgolan {

int gridStampBands(int width, int height)
{
    const int band = drawBandRows(width);
    return (std::max(0, height) + band - 1) / band;
}

void stampGrid(TownDocument& document, const GridLook& grid, const std::function<void(int done, int total)>& progress)
{
    if (document.size().isEmpty())
        return;
    // One item over the whole town, drawn in bands of rows; only the pixels under its lines are
    // announced.
    document.addItem(GridItem{grid, document.size()}, QStringLiteral("Stamp Grid"), progress);
}

} // namespace burgolan
