#include "tools/town_grid.h"

#include "canvas/town_canvas.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"
#include "tools/grid_dialog.h"
#include "tools/grid_settings.h"
#include "town/grid_stamp.h"

namespace burgolan {

TownGrid::TownGrid(TownCanvas& canvas, TownDocument& document, CommonDialog& dialog, QWidget* parent)
    : QObject(parent)
    , canvas_(canvas)
    , document_(document)
    , dialog_(dialog)
    , parent_(parent)
    , look_(loadGridLook())
    , shown_(loadGridShown())
{
    showOnCanvas();
}

void TownGrid::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    saveGridShown(shown);
    showOnCanvas();
}

void TownGrid::settingsCommand()
{
    GridDialog dialog(look_, dialog_, parent_);
    if (platform().runModal(dialog) != QDialog::Accepted)
        return;
    look_ = dialog.grid();
    saveGridLook(look_);
    showOnCanvas();
}

void TownGrid::stampCommand()
{
    const WaitPointer wait; // every line of the largest towns takes a while
    stampGrid(document_, look_);
}

void TownGrid::showOnCanvas()
{
    canvas_.setGrid(shown_ ? std::optional<GridLook>(look_) : std::nullopt);
}

} // namespace burgolan
