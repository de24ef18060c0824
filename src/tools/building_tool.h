#pragma once
// Building mode: the preview that follows the pointer, the stamp of a left press, the scatter of
// a left drag, the space bar's random pick, and the Tools menu's alignment and gap settings.
// A press with everything its drag scatters is one undo step. With View > Snap to Grid the
// stamp's point and the preview snap to the grid (not the scatter); Alt places freely.
#include "canvas/tool.h"
#include "canvas/tool_context.h"
#include "core/placement.h"
#include "core/rotation/scatter_turn.h"

#include <QObject>

#include <cstdint>

namespace burgolan {

class BuildingTool : public QObject, public Tool {
    Q_OBJECT
public:
    BuildingTool(const ToolContext& context, QObject* parent);

    bool placing = false;            // a left press is held; moves scatter
    AnchorMode anchor_mode = AnchorTopLeft; // corner of the building at the pointer
    std::int16_t last_x = 0;         // last stamp point (also where a rotation drag began)
    std::int16_t last_y = 0;
    float last_mouse_x = 0;          // where the pointer last moved in building mode
    float last_mouse_y = 0;
    long long buildings_drawn = 0;   // scattered buildings since start; keeps counting past 32767
    bool no_gap = false;
    ScatterTurns scatter_turns = ScatterTurns::None; // how each scattered building is turned
    bool scatter_mirror = false;                     // and whether it is mirrored at random
    bool centre_on_pointer = false;  // the building's centre at the pointer, whatever the anchor

    // Where the anchor's corner goes for a pointer at (x, y): the pointer itself, or with Centre
    // on Pointer the point that puts the building's centre there.
    QPointF anchorPoint(double x, double y) const;
    // Left press: draws the current building into the town and starts a possible scatter.
    void stampBuilding(double x, double y);
    // Left release: the stamp, with whatever its drag scattered, ends.
    void endPlacing();
    // A building-mode move: scatter while the left button is held, then the preview.
    void move(double x, double y);
    // Wipes the overlay and draws the current building there at (x, y).
    void redrawPreview(double x, double y);
    // One step of a left drag: may stamp a random building, counting it.
    void scatterStep(double x, double y);
    // The space bar: a random entry other than the first becomes the current building.
    void pickRandomBuilding();
    void toggleAlignment();

    // As a tool: a left press stamps, moves preview and scatter, the left release ends the step,
    // the space bar picks a random building; another tool's press ends a scatter.
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void release(const ToolEvent& event) override;
    bool keyPress(const ToolEvent& event) override;
    // A left press with a building to stamp starts "Stamp"; a scatter renames it "Scatter".
    QString stepName(const ToolEvent& event) const override;
    void interrupt() override { endPlacing(); }

signals:
    // The scatter drew another building; the caption shows the count.
    void buildingsDrawnChanged(long long count);

private:
    // Makes the picked building the current one, turned and mirrored as the scatter settings
    // draw; false when it cannot be selected.
    // `dragDegrees`: the drag's direction, which Follow the Drag turns the building to.
    bool takeScatteredBuilding(int index, int dragDegrees = 0);

    ToolContext context_;
};

} // namespace burgolan
