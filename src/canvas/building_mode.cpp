/*
 * Draws the current building on the canvas surface, with AutoRedraw choosing the target: true for
 * the town, false for the overlay. A left press stamps and sets `placing`; while that is set, each
 * move tries a scatter step before it draws the preview. last_x and last_y are the point from
 * which a scatter step is measured, so a press must store them before the first move of a drag.
 */
#include "canvas/building_mode.h"

#include "app/look.h"
#include "app/main_window.h"
#include "canvas/canvas_dispatch.h"
#include "canvas/draw_building.h"
#include "canvas/town_canvas.h"
#include "core/int16.h"
#include "core/number_text.h"
#include "core/placement.h"
#include "core/random_source.h"
#include "palette/selection.h"

#include <QAction>
#include <algorithm>

namespace burgolan {

namespace {

PictureSurface& surfaceOf(MainWindow& window)
{
    return window.PictureTown()->surface();
}

} // namespace

void stampBuilding(MainWindow& window, double x, double y)
{
    ProgramState& state = window.state();
    PictureSurface& surface = surfaceOf(window);
    surface.AutoRedraw = true;
    draw_building(surface, window.ImageListBuilding(), x, y, state.anchor_mode);
    // The canvas stays on the overlay until the next building-mode move.
    surface.AutoRedraw = false;
    // With an empty image the town is not marked as changed, but the drag starts all the same.
    if (!window.ImageListBuilding().isEmpty())
        state.town_changed = true;
    state.placing = true;
    state.last_x = saturatingInt16(x);
    state.last_y = saturatingInt16(y);
}

void redrawPreview(MainWindow& window, double x, double y)
{
    PictureSurface& surface = surfaceOf(window);
    surface.AutoRedraw = false;
    // Without this the preview of the previous move would stay on the overlay beside the new one.
    surface.Cls();
    draw_building(surface, window.ImageListBuilding(), x, y, window.state().anchor_mode);
    // Left true here but false after a stamp, so each drawing function sets the flag itself and
    // relies on nothing left by the last one.
    surface.AutoRedraw = true;
}

void buildingModeMove(MainWindow& window, double x, double y)
{
    ProgramState& state = window.state();
    // Scatter goes first because it may select another building, which the preview should then
    // show.
    if (state.placing)
        scatterStep(window, x, y);
    redrawPreview(window, x, y);
    // Kept apart from last_x and last_y, which mark the last stamp: toggleAlignment redraws the
    // preview at this point.
    state.last_mouse_x = float(x);
    state.last_mouse_y = float(y);
    // Key presses go to the widget with the focus, so the canvas needs it for the space bar to
    // work.
    window.PictureTown()->setFocus();
}

void scatterStep(MainWindow& window, double x, double y)
{
    ProgramState& state = window.state();
    ImageList& building = window.ImageListBuilding();
    const int lastEntry = lastCompleteEntry(window);
    if (lastEntry < 0 || building.isEmpty())
        return;
    // This overload only decides. The state, the selection and the town change below, and only
    // when it says to place.
    const ScatterStep step = burgolan::scatterStep(x, y, QPoint(state.last_x, state.last_y),
                                                   QSize(building.ImageWidth, building.ImageHeight),
                                                   state.no_gap, lastEntry, sharedRandom());
    if (!step.place)
        return;
    state.last_x = std::int16_t(step.newLast.x());
    state.last_y = std::int16_t(step.newLast.y());
    // The selection comes before the drawing, so the stamp uses the new building; `building` is a
    // reference and follows the change. Without an index the current building is stamped again.
    if (step.index)
        selectBuilding(window, *step.index);
    PictureSurface& surface = surfaceOf(window);
    surface.AutoRedraw = true;
    draw_building(surface, building, x, y, state.anchor_mode);
    surface.AutoRedraw = false;
    // Only scatter stamps are counted; the stamp of the press itself is not.
    ++state.buildings_drawn;
    window.setWindowTitle(kProgramTitle + QStringLiteral(" - Approx. ") + signReserving(state.buildings_drawn)
                          + QStringLiteral(" buildings drawn"));
    state.town_changed = true;
}

void pickRandomBuilding(MainWindow& window)
{
    // When there is no index to pick, the current building stays.
    if (const auto index = randomBuildingIndex(lastCompleteEntry(window), sharedRandom()))
        selectBuilding(window, *index);
}

void toggleAlignment(MainWindow& window)
{
    ProgramState& state = window.state();
    state.anchor_mode = std::int16_t(nextAnchorMode(state.anchor_mode));
    // Redraws at the last pointer position, so the new alignment shows without waiting for a move.
    redrawPreview(window, state.last_mouse_x, state.last_mouse_y);
}

void installBuildingMode(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    window.PictureTown()->setInput(&window.dispatch());
    QObject::connect(menus.mAlign, &QAction::triggered, &window, [&window] { toggleAlignment(window); });
    QObject::connect(menus.mNoGap, &QAction::toggled, &window,
                     [&window](bool checked) { window.state().no_gap = checked; });
    QObject::connect(menus.mHideMouse, &QAction::toggled, &window, [&window](bool checked) {
        window.PictureTown()->setMousePointer(checked ? kCustomPointer : kCrosshair);
    });
}

} // namespace burgolan
