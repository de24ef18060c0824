#include "palette/building_palette.h"

#include <QWidget>

namespace burgolan {

BuildingPalette::BuildingPalette(PalettePanel& panel, QScrollBar& scrollList, QWidget* window)
    : QObject(window)
    , panel_(panel)
    , scrollList_(scrollList)
    , window_(window)
{
}

} // namespace burgolan
