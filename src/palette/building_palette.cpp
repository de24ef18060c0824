#include "palette/building_palette.h"

#include "palette/palette_panel.h"

#include <QWidget>

#include <algorithm>

namespace burgolan {

BuildingPalette::BuildingPalette(PalettePanel& panel, QScrollBar& scrollList, QWidget* window)
    : QObject(window)
    , panel_(panel)
    , scrollList_(scrollList)
    , window_(window)
{
    connect(this, &BuildingPalette::listLoaded, this, &BuildingPalette::clearScatterSet);
}

void BuildingPalette::toggleScatterMark(int index)
{
    if (index < 0 || index >= panel_.entryCount())
        return;
    const auto at = std::lower_bound(scatterSet_.begin(), scatterSet_.end(), index);
    const bool marked = at != scatterSet_.end() && *at == index;
    if (marked)
        scatterSet_.erase(at);
    else
        scatterSet_.insert(at, index);
    panel_.setMarked(index, !marked);
}

void BuildingPalette::clearScatterSet()
{
    scatterSet_.clear();
    panel_.clearMarks();
}

} // namespace burgolan
