#pragma once

class QWidget;

namespace burgolan {

// Centres a window on the screen by its outer size: left = (screen width - window width) / 2,
// top likewise.
void centreOnScreen(QWidget& window);

// The screen's logical pixels per inch (96 without a screen): Natural size prints a town pixel as
// large as the screen shows it.
double screenPixelsPerInch();

} // namespace burgolan
