#include "tools/town_grid.h"

#include "canvas/town_canvas.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"
#include "tools/grid_dialog.h"
#include "tools/grid_settings.h"
#include "town/grid_stamp.h"
#include "town/town_document.h"

namespace burgolan {

TownGrid::TownGrid(TownCanvas& canvas, TownDocument& document, CommonDialog& dialog, QWidget* parent)
    : QObject(parent)
    , canvas_(canvas)
    , document_(document)
    , dialog_(dialog)
    , parent_(parent)
    , look_(loadGridLook())
    , shown_(loadGridShown())
    , snapTarget_(loadSnapTarget())
    , snapping_(loadGridSnapping())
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

void TownGrid::setSnapping(bool snapping)
{
    if (snapping == snapping_)
        return;
    snapping_ = snapping;
    saveGridSnapping(snapping);
    showOnCanvas();
}

void TownGrid::settingsCommand()
{
    GridDialog dialog(look_, snapTarget_, dialog_, parent_);
    if (platform().runModal(dialog) != QDialog::Accepted)
        return;
    look_ = dialog.grid();
    snapTarget_ = dialog.snapTarget();
    saveGridLook(look_);
    saveSnapTarget(snapTarget_);
    showOnCanvas();
}

void TownGrid::stampCommand()
{
    // Every line of the largest towns takes a second or more: the bar shows once it has taken a
    // moment. The stamp is one undo step, taken back with Undo rather than stopped half way.
    const WaitPointer wait;
    const int bands = gridStampBands(document_.width(), document_.height());
    const std::unique_ptr<Progress> progress =
        platform().startProgress(parent_, QStringLiteral("Stamping the grid into the town..."), bands, false);
    stampGrid(document_, look_, [&progress](int done, int) { progress->advance(done); });
}

void TownGrid::showOnCanvas()
{
    canvas_.setGrid(shown_ ? std::optional<GridLook>(look_) : std::nullopt);
    // A hidden grid snaps nothing: the user would not see where things go.
    canvas_.setSnap(shown_ && snapping_ ? std::optional<GridSnap>(GridSnap{look_.geometry, snapTarget_}) : std::nullopt);
}

} // namespace burgolan
