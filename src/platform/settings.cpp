#include "platform/settings.h"

namespace burgolan {

std::unique_ptr<QSettings> programSettings()
{
    // Named here rather than through the application's names, so every caller, tests included,
    // reads the same file.
    return std::make_unique<QSettings>(QStringLiteral("Burgolan"), QStringLiteral("Burgolan"));
}

} // namespace burgolan
