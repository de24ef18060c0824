#include "palette/load_building_list.h"

#include "palette/building_palette.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"

namespace burgolan {

void load_building_list(BuildingPalette& palette)
{
    WaitPointer wait;
    const PaletteProblem problem = palette.load(palette.list_file).problem;
    wait.restore();
    if (!problem.isNull())
        platform().warning(palette.window(), problem.text, problem.title, problem.details);
}

} // namespace burgolan
