#pragma once
// Turning the current building: the Rotate menu's fixed angles, Repeat Prev. Rotate, and
// the right-button drag whose horizontal distance gives the angle. Every rotation starts
// again from the building's bitmap file, so rotations never accumulate.
#include "canvas/tool.h"
#include "canvas/tool_context.h"
#include "palette/rotate_building.h"

#include <QObject>
#include <QString>

#include <cstdint>

class QLabel;

namespace burgolan {

class BuildingTool;

class BuildingRotation : public QObject, public Tool {
    Q_OBJECT
public:
    // The drag measures its angle from the building tool's last point, which its press sets.
    BuildingRotation(const ToolContext& context, BuildingTool& building, QObject* parent);

    std::int16_t rotate_degrees = 0;
    TurnDirection rotate_direction = TurnDirection::None;
    bool rotate_dragging = false;
    bool rotate_busy = false;

    // Rotate menu item k (0..7): the angle and direction of its row, then the rotation.
    void rotateByMenu(int item);
    // Takes the angle and direction of Rotate menu item k without turning the current building
    // (the menu turned selected buildings instead); Repeat Prev. Rotate repeats it.
    void rememberMenuTurn(int item);
    void repeatPrevious();

    // Press and moves in canvas pixels (the angle is the drag's length on screen); the
    // release in town pixels.
    void begin(double x, double y);
    void track(double x);
    void finish(double x, double y);

    // As the right-button tool of building mode: a drag sets the angle, the release turns.
    bool busy() const override { return rotate_busy; }
    bool dragging() const override { return rotate_dragging; }
    void press(const ToolEvent& event) override { begin(event.view.x(), event.view.y()); }
    void move(const ToolEvent& event) override { track(event.view.x()); }
    void release(const ToolEvent& event) override { finish(event.town.x(), event.town.y()); }

    QLabel* LabelRotate() const { return label_; }

private:
    // Reads the current entry's bitmap into Picture1; false (with the Image Warning) when
    // it can no longer be read.
    bool reloadPicture1();
    // rotate_building, with the Image Warning when it cannot be done.
    void rotate(int degrees, TurnDirection direction);

    ToolContext context_;
    BuildingTool& building_;
    QLabel* label_;
};

} // namespace burgolan
