#pragma once
// Pictures for tests of the items over a town: a base of random opaque colours and a building
// keyed as the palette keys it.
#include <QImage>
#include <QSize>

namespace burgolan::testing {

// Opaque random colours, the same for the same seed. Format_RGB32.
QImage noisePicture(QSize size, quint32 seed);

// A building as the palette keys it: opaque body, a transparent corner, soft edge pixels.
// Format_ARGB32_Premultiplied.
QImage keyedBuilding(int width, int height, QRgb body);

} // namespace burgolan::testing
