#pragma once
// Export for Virtual Tabletop...: the map's pixels per grid cell (the town's own cell, 70, 100,
// 140 or typed), the whole town or a rectangle of it, whether buildings block sight, the cell to
// use when no grid is set, and what comes of it: the picture's size, a warning when a tabletop
// may refuse it, a note for a hexagonal grid.
#include "town/vtt/vtt_export.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace burgolan {

struct VttChoice {
    VttOptions options;
    bool blockSight = true;
    int noGridCell = 0; // the cell typed for a town with no grid set
};

class VttExportWindow : public QDialog {
    Q_OBJECT
public:
    // `grid` is the town's (none when no grid is set); `start` the choices to show first.
    VttExportWindow(QSize town, const std::optional<GridGeometry>& grid, const VttChoice& start, QWidget* parent);

    VttChoice choice() const;

    QComboBox* PixelsPerGrid() const { return pixelsPerGrid_; }
    QSpinBox* TypedPixels() const { return typedPixels_; }
    QCheckBox* OnlyRectangle() const { return onlyRectangle_; }
    QSpinBox* RectangleX() const { return rectangle_[0]; }
    QSpinBox* RectangleY() const { return rectangle_[1]; }
    QSpinBox* RectangleWidth() const { return rectangle_[2]; }
    QSpinBox* RectangleHeight() const { return rectangle_[3]; }
    QCheckBox* BlockSight() const { return blockSight_; }
    QSpinBox* NoGridCell() const { return noGridCell_; }
    QLabel* PictureSize() const { return size_; }
    QLabel* LargeWarning() const { return warning_; }
    QLabel* HexNote() const { return hexNote_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

private:
    GridGeometry grid() const;
    void update();

    QSize town_;
    std::optional<GridGeometry> grid_;
    VttChoice start_;
    QComboBox* pixelsPerGrid_;
    QSpinBox* typedPixels_;
    QCheckBox* onlyRectangle_;
    QSpinBox* rectangle_[4];
    QCheckBox* blockSight_;
    QSpinBox* noGridCell_;
    QLabel* size_;
    QLabel* warning_;
    QLabel* hexNote_;
    QDialogButtonBox* buttons_;
};

} // namespace burgolan
