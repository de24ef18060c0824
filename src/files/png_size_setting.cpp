/*
 * Keeps the PNG size choice in the program settings as one bool, true for Smaller; a missing value
 * reads as Fast.
 */
#include "files/png_size_setting.h"

#include "platform/settings.h"

namespace burgolan {
namespace {

const QString kSmallerKey = QStringLiteral("files/smallerPng");

} // namespace

png::PngSize rememberedPngSize()
{
    return programSettings()->value(kSmallerKey, false).toBool() ? png::PngSize::Smaller : png::PngSize::Fast;
}

void rememberPngSize(png::PngSize size)
{
    programSettings()->setValue(kSmallerKey, size == png::PngSize::Smaller);
}

} // namespace burgolan
