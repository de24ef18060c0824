#pragma once
// Turning the current building: always from its bitmap as read (Picture1), so turns never add up.
#include "core/rotation/bmp_rotate.h"

namespace burgolan {

class BuildingPalette;

// Applies `degrees` and `direction` to the building held in the palette's Picture1 and makes
// the result the current building image. False, with the building as it was, when there is no
// memory for the turned picture.
bool rotate_building(BuildingPalette& palette, int degrees, TurnDirection direction);

} // namespace burgolan
