#pragma once
// frmGrid, View > Grid Settings...: the grid's shape, cell size (town pixels), offset, colour,
// opacity, and what Snap to Grid snaps to. The colour button asks the platform's colour dialog.
#include "core/grid/grid_paint.h"
#include "core/grid/grid_snap.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace burgolan {

class ColourButton;
class CommonDialog;

class GridDialog : public QDialog {
    Q_OBJECT
public:
    GridDialog(const GridLook& grid, SnapTarget target, CommonDialog& colourDialog, QWidget* parent = nullptr);

    // The grid as the controls stand.
    GridLook grid() const;
    SnapTarget snapTarget() const;

private:
    QComboBox* shape_ = nullptr;
    QSpinBox* cell_ = nullptr;
    QSpinBox* offsetX_ = nullptr;
    QSpinBox* offsetY_ = nullptr;
    ColourButton* colour_ = nullptr;
    QSpinBox* opacity_ = nullptr;
    QComboBox* snapTarget_ = nullptr;
};

} // namespace burgolan
