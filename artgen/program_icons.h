#pragma once

#include <QImage>

namespace burgolan::artgen {

// The window icon: a tower standing on a map sheet.
QImage icon();
// The web link's pointer: a pointing hand whose hot spot is the index fingertip, (5, 0).
QImage linkCursor();
// The canvas's invisible pointer: 32 x 32, alpha 0 everywhere.
QImage transparentCursor();

} // namespace burgolan::artgen
