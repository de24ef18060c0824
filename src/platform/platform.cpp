/*
 * Holds the one current platform, a QtPlatform created on first use; installPlatform swaps it for
 * another and hands the old one back.
 */
#include "platform/platform.h"

#include "platform/qt_platform.h"

namespace burgolan {

namespace {
std::unique_ptr<Platform>& current()
{
    static std::unique_ptr<Platform> instance = std::make_unique<QtPlatform>();
    return instance;
}
} // namespace

Platform& platform()
{
    return *current();
}

std::unique_ptr<Platform> installPlatform(std::unique_ptr<Platform> replacement)
{
    std::swap(current(), replacement);
    return replacement;
}

} // namespace burgolan
