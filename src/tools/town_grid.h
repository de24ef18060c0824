#pragma once
// The grid over the town: View > Grid shows or hides it on the canvas (never in the town),
// View > Grid Settings... changes its look, File > Stamp Grid into Town draws it into the town
// as one undo step. View > Snap to Grid makes the tools snap to it while it shows (Grid
// Settings... chooses corners or centres). Its look, whether it is shown, what it snaps to and
// whether snapping is on are remembered between runs.
#include "core/grid/grid_paint.h"
#include "core/grid/grid_snap.h"

#include <QObject>

class QWidget;

namespace burgolan {

class CommonDialog;
class TownCanvas;
class TownDocument;

class TownGrid : public QObject {
    Q_OBJECT
public:
    TownGrid(TownCanvas& canvas, TownDocument& document, CommonDialog& dialog, QWidget* parent);

    const GridLook& look() const { return look_; }
    bool shown() const { return shown_; }
    bool snapping() const { return snapping_; }
    SnapTarget snapTarget() const { return snapTarget_; }

    void setShown(bool shown);
    void setSnapping(bool snapping);
    // Runs frmGrid; OK takes its grid.
    void settingsCommand();
    void stampCommand();

private:
    void showOnCanvas();

    TownCanvas& canvas_;
    TownDocument& document_;
    CommonDialog& dialog_;
    QWidget* parent_;
    GridLook look_;
    bool shown_ = false;
    SnapTarget snapTarget_ = SnapTarget::Corners;
    bool snapping_ = false;
};

} // namespace burgolan
