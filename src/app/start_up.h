#pragma once

#include <QString>

namespace burgolan {

// Shows the splash window, builds and shows the main window, then closes the splash. A `town`
// given opens once the default building list is in (the File Warning when it cannot).
void start_up(const QString& town = QString());

} // namespace burgolan
