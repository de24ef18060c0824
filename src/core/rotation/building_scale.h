#pragma once
// A building picture at a scale: turned first, then scaled, always to the same pixels for the
// same picture and scale. Where it grows it is smoothed; the picture is keyed already (its
// transparent pixels premultiplied to nothing), so smoothing never brings back the magenta that
// keyed them, and a pixel clear all round stays exactly clear.
#include <QImage>
#include <QSize>

namespace burgolan {

// Percent, the bounds a building's scale keeps.
inline constexpr int kMinBuildingScale = 10;
inline constexpr int kMaxBuildingScale = 1000;
inline constexpr int kFullScale = 100;

// The size of a picture of `size` at `percent`, at least a pixel each way.
QSize scaledSize(QSize size, int percent);

// The keyed picture (Format_ARGB32_Premultiplied) at `percent`: itself at 100 %. Null without
// memory.
QImage scaledPicture(const QImage& keyed, int percent);

// The next of the steps [ and ] go through (25, 50, 75, 100, 150, 200, 300, 400 %) above or below
// `percent`; past the last it stays there.
int scaleStep(int percent, bool up);

} // namespace burgolan
