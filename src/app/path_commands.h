#pragma once

namespace burgolan {

class MainWindow;

// Makes the Path tool and connects its items: Tools > Path, Path Style..., the Path Preset
// submenu and Fill Ground....
void installPathCommands(MainWindow& window);

} // namespace burgolan
