#pragma once

namespace burgolan {

// Shows the splash window, builds and shows the main window, then closes the splash.
void start_up();

} // namespace burgolan
