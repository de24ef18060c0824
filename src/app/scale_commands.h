#pragma once

namespace burgolan {

class MainWindow;

// Tools > Building Scale...: the current building's scale, or, while the selection tool is in use
// and buildings are selected, theirs; and the status bar's word on a scale that is not 100 %.
void installScaleCommands(MainWindow& window);

} // namespace burgolan
