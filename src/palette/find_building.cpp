#include "palette/find_building.h"

#include "palette/building_palette.h"

namespace burgolan {

std::vector<int> entriesNamed(const BuildingPalette& palette, const QString& part)
{
    std::vector<int> found;
    const QString wanted = part.trimmed();
    for (int k = 0; k < palette.entryCount(); ++k)
        if (palette.entry(k).name.contains(wanted, Qt::CaseInsensitive))
            found.push_back(k);
    return found;
}

} // namespace burgolan
