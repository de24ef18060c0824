#pragma once

namespace burgolan {

class MainWindow;

// Tools > Find Building...: the search box, and the match it chooses made the current building as
// a click on it in the palette makes it, scrolled into view.
void installFindCommands(MainWindow& window);

} // namespace burgolan
