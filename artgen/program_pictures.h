#pragma once

#include "building_set.h"

#include <QDir>
#include <QString>

namespace burgolan::artgen {

// The splash picture, the About picture, the window icon, the two pointer images and the
// tool bar's pictures.
// The two building sets lend a few of their buildings to the pictures.
bool writeProgramPictures(const QDir& folder, const Entries& colour, const Entries& parchment,
                          QString* error);

} // namespace burgolan::artgen
