#pragma once
// Tools > Clear Scatter Set and Tools > Scatter Turns, whose choices are remembered between runs.

namespace burgolan {

class MainWindow;

void installScatterCommands(MainWindow& window);

} // namespace burgolan
