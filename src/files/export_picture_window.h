#pragma once
// frmExportPicture: what File > Export Picture writes: the format, the game master's layers in or
// out, the grid over it or not, the town's size or a number of pixels per grid cell, the whole
// town or a rectangle of it; with the size of the picture that makes.
#include "town/export/picture_export.h"

#include <QDialog>
#include <QSize>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace burgolan {

class ExportPictureWindow : public QDialog {
    Q_OBJECT
public:
    // For a town of `town` pixels whose grid cell is `gridCell` pixels.
    ExportPictureWindow(QSize town, int gridCell, QWidget* parent = nullptr);

    // The choice as the controls stand.
    PictureExportChoice choice() const;
    // The picture's size with that choice.
    QSize pictureSize() const;

private:
    void refresh();

    QSize town_;
    int gridCell_;
    QComboBox* format_ = nullptr;
    QCheckBox* gameMaster_ = nullptr;
    QCheckBox* grid_ = nullptr;
    QRadioButton* townSize_ = nullptr;
    QRadioButton* cellSize_ = nullptr;
    QSpinBox* cellPixels_ = nullptr;
    QRadioButton* whole_ = nullptr;
    QRadioButton* part_ = nullptr;
    QSpinBox* left_ = nullptr;
    QSpinBox* top_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QLabel* size_ = nullptr;
};

} // namespace burgolan
