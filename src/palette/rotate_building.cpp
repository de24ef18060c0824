#include "palette/rotate_building.h"

#include "core/image_list.h"
#include "palette/building_palette.h"
#include "palette/selection.h"
#include "platform/wait_pointer.h"

#include <QPainter>

#include <new>

namespace burgolan {

namespace {

// A picture box that keeps its picture at the top-left when it is resized; new area shows
// its magenta background.
QImage resizedPictureBox(const QImage& box, QSize size)
{
    QImage resized(size, QImage::Format_RGB32);
    if (resized.isNull())
        return resized;
    resized.fill(kRotationBackground);
    QPainter painter(&resized);
    painter.drawImage(0, 0, box);
    return resized;
}

} // namespace

bool rotate_building(BuildingPalette& palette, int degrees, TurnDirection direction)
{
    const int entry = palette.current_building;
    const QSize picture = isPaletteEntry(palette, entry) ? palette.entry(entry).picture.size()
                                                         : palette.Picture1().size();
    if (palette.Picture1().isNull() || picture.isEmpty())
        return true;
    WaitPointer wait;
    // Everything is made before anything changes: without the memory for it the building stays.
    QImage picture2;
    try {
        picture2 = rotateBuilding(palette.Picture1(), picture, degrees, direction);
    } catch (const std::bad_alloc&) {
        return false; // the rotation's own tables did not fit
    }
    if (picture2.isNull())
        return false;
    QImage box = resizedPictureBox(palette.Picture1(), picture2.size());
    ImageList rotated;
    // Turned first, then scaled: the current building's scale stays.
    rotated.setScale(palette.buildingScale());
    if (box.isNull() || !rotated.replace(picture2))
        return false;
    palette.Picture1() = std::move(box);
    palette.ImageListBuilding() = std::move(rotated);
    // A direction not yet chosen turns as clockwise does.
    palette.currentSource().turn = BuildingTurn{
        degrees, direction == TurnDirection::None ? TurnDirection::Clockwise : direction, false};
    return true;
}

} // namespace burgolan
