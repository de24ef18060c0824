#pragma once

class QWidget;

namespace burgolan {

// Centres a window on the screen by its outer size: left = (screen width - window width) / 2,
// top likewise.
void centreOnScreen(QWidget& window);

} // namespace burgolan
