#pragma once
// The program's remembered settings (the user's configuration folder on Linux).
#include <QSettings>

#include <memory>

namespace burgolan {

std::unique_ptr<QSettings> programSettings();

} // namespace burgolan
