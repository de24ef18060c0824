#include "town/grid_stamp.h"

#include "town/items/town_items.h"
#include "town/town_document.h"


namespace burgolan {

int gridStampBands(int width, int height)
{
    return drawBands(width, height);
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
