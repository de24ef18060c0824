#pragma once
// Turning the current building: the Rotate menu's fixed angles, Repeat Prev. Rotate, and
// the right-button drag whose horizontal distance gives the angle. Every rotation starts
// again from the building's bitmap file, so rotations never accumulate.
#include "canvas/canvas_handlers.h"

#include <QObject>

class QLabel;

namespace burgolan {

class MainWindow;

// Applies rotate_degrees and rotate_direction to the building held in Picture1 and makes
// the result the current building image.
void rotate_building(MainWindow& window);

class BuildingRotation : public QObject, public RotationDragHandler {
    Q_OBJECT
public:
    explicit BuildingRotation(MainWindow& window);

    // Rotate menu item k (0..7): the angle and direction of its row, then the rotation.
    void rotateByMenu(int item);
    void repeatPrevious();

    void begin(double x, double y) override;
    void track(double x) override;
    void finish(double x, double y) override;

    QLabel* LabelRotate() const { return label_; }

private:
    // Reads the current entry's bitmap into Picture1; false (with the Image Warning) when
    // it can no longer be read.
    bool reloadPicture1();

    MainWindow& window_;
    QLabel* label_;
};

void installRotation(MainWindow& window);

} // namespace burgolan
