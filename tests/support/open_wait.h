#pragma once
// Opening a town runs beside the event loop: tests that open one wait for it to end.
namespace burgolan {
class MainWindow;
}

namespace burgolan::test {

// Runs the event loop until the window's open, if one runs, has ended (the town replaced, or
// the open refused or cancelled); false when it has not ended within a generous time.
bool waitForOpen(MainWindow& window);

} // namespace burgolan::test
