#pragma once

#include "app/command_line.h"

namespace burgolan {

// Shows the splash window, builds and shows the main window, then closes the splash. A town
// named opens once the default building list is in (the File Warning when it cannot); towns
// named after it are not opened, and a File Warning says so.
void start_up(const CommandLineTowns& towns = {});

} // namespace burgolan
