#pragma once

#include "app/command_line.h"

namespace burgolan {

// Shows the splash window, builds and shows the main window, then closes the splash. A town
// named starts opening from the event loop once the window is up (the File Warning when it
// cannot); towns named after it are not opened, and a File Warning says so once that open ends.
void start_up(const CommandLineTowns& towns = {});

} // namespace burgolan
