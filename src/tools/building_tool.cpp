#include "tools/building_tool.h"

#include "canvas/draw_building.h"
#include "canvas/pointer_snap.h"
#include "canvas/town_canvas.h"
#include "core/int16.h"
#include "core/placement.h"
#include "core/random_source.h"
#include "core/rotation/building_scale.h"
#include "palette/building_palette.h"
#include "palette/selection.h"
#include "palette/rotate_building.h"
#include "town/town_document.h"

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

const QString kStampStep = QStringLiteral("Stamp");
const QString kScatterStep = QStringLiteral("Scatter");
// A pointer step across the largest town at the smallest zoom is asked at most this often.
constexpr double kMaxScatterSubsteps = 65536;

} // namespace

BuildingTool::BuildingTool(const ToolContext& context, QObject* parent)
    : QObject(parent)
    , context_(context)
{
    // A list load starts the scatter spacing afresh.
    connect(&context_.palette, &BuildingPalette::listLoaded, this, [this] {
        last_x = 0;
        last_y = 0;
    });
}

QPointF BuildingTool::anchorPoint(double x, double y) const
{
    if (!centre_on_pointer)
        return {x, y};
    // The top-left corner half the building away; the anchor is then taken as top-left.
    const ImageList& building = context_.palette.ImageListBuilding();
    return {x - building.ImageWidth / 2.0, y - building.ImageHeight / 2.0};
}

void BuildingTool::stampBuilding(double x, double y)
{
    const QPointF at = anchorPoint(x, y);
    draw_building(context_.document, context_.palette.ImageListBuilding(), context_.palette.currentSource(), at.x(),
                  at.y(), centre_on_pointer ? AnchorTopLeft : anchor_mode);
    placing = true;
    last_x = saturatingInt16(x);
    last_y = saturatingInt16(y);
    // A drag's first step starts here, wherever the pointer moved before.
    last_mouse_x = float(x);
    last_mouse_y = float(y);
}

void BuildingTool::endPlacing()
{
    placing = false;
}

void BuildingTool::redrawPreview(double x, double y)
{
    CanvasOverlay& overlay = context_.canvas.overlay();
    overlay.clear();
    const QPointF at = anchorPoint(x, y);
    preview_building(overlay, context_.palette.ImageListBuilding(), at.x(), at.y(),
                     centre_on_pointer ? AnchorTopLeft : anchor_mode);
}

void BuildingTool::move(double x, double y)
{
    if (placing) {
        // Zoomed out, one pointer step may span several buildings' spacing: the spacing rule is
        // asked along it a town pixel at a time, as a drag at full size would ask it, so that the
        // scatter is as dense at every zoom. At full size and closer, each step is one ask.
        const double zoom = context_.canvas.zoom();
        const int steps = zoom < 1 ? int(std::min(kMaxScatterSubsteps, std::ceil(std::hypot(x - last_mouse_x, y - last_mouse_y))))
                                   : 1;
        for (int k = 1; k < steps; ++k)
            scatterStep(last_mouse_x + (x - last_mouse_x) * k / steps, last_mouse_y + (y - last_mouse_y) * k / steps);
        scatterStep(x, y);
    }
    redrawPreview(x, y);
    last_mouse_x = float(x);
    last_mouse_y = float(y);
    context_.canvas.setFocus();
}

void BuildingTool::scatterStep(double x, double y)
{
    BuildingPalette& palette = context_.palette;
    ImageList& building = palette.ImageListBuilding();
    const int lastEntry = lastCompleteEntry(palette);
    if (lastEntry < 0 || building.isEmpty())
        return;
    const ScatterStep step = burgolan::scatterStep(x, y, QPoint(last_x, last_y),
                                                   QSize(building.ImageWidth, building.ImageHeight), no_gap,
                                                   lastEntry, sharedRandom(), palette.scatterSet());
    if (!step.place)
        return;
    // The drag's direction since the last building, for Follow the Drag.
    const int along = dragDegrees(last_x, last_y, x, y);
    last_x = std::int16_t(step.newLast.x());
    last_y = std::int16_t(step.newLast.y());
    if (step.index)
        takeScatteredBuilding(*step.index, along);
    TownDocument& document = context_.document;
    // The press's stamp and the drag's buildings are one step; an undo in mid-drag starts another.
    document.renameEdit(kScatterStep);
    document.continueEdit(kScatterStep);
    const QPointF at = anchorPoint(x, y);
    draw_building(document, building, palette.currentSource(), at.x(), at.y(),
                  centre_on_pointer ? AnchorTopLeft : anchor_mode);
    ++buildings_drawn;
    emit buildingsDrawnChanged(buildings_drawn);
}

bool BuildingTool::takeScatteredBuilding(int index, int dragDegrees)
{
    BuildingPalette& palette = context_.palette;
    if (!selectBuilding(palette, index))
        return false;
    const ScatterTurn turn = drawScatterTurn(scatter_turns, scatter_mirror, sharedRandom(), dragDegrees);
    // Once per pick, from the entry's own bitmap; the spacing then measures the turned building.
    if (turn.degrees != 0)
        rotate_building(palette, turn.degrees, TurnDirection::Clockwise);
    if (turn.mirrored) {
        ImageList& building = palette.ImageListBuilding();
        const QImage mirrored = building.picture().mirrored(true, false);
        if (!mirrored.isNull() && building.replace(mirrored))
            palette.currentSource().turn.mirrored = true;
    }
    return true;
}

void BuildingTool::pickRandomBuilding()
{
    BuildingPalette& palette = context_.palette;
    const std::vector<int>& marked = palette.scatterSet();
    // Marked entries, when there are some, are the only candidates. Unlike a scattered pick, this
    // one is neither turned nor mirrored, and without a result the current building stays.
    const auto index = marked.empty() ? randomBuildingIndex(lastCompleteEntry(palette), sharedRandom())
                                      : randomMarkedIndex(marked, sharedRandom());
    if (index)
        selectBuilding(palette, *index);
}

void BuildingTool::press(const ToolEvent& event)
{
    if (event.button != Qt::LeftButton)
        return;
    // The point the stamp's anchor (its corner, or its centre) goes to snaps; a drag from it
    // scatters freely.
    const QPointF at = snappedPoint(context_.canvas, event, event.town);
    stampBuilding(at.x(), at.y());
}

void BuildingTool::move(const ToolEvent& event)
{
    // The preview shows where a click would stamp; a scatter's buildings fall where the drag goes.
    const QPointF at = placing ? event.town : snappedPoint(context_.canvas, event, event.town);
    move(at.x(), at.y());
}

void BuildingTool::release(const ToolEvent& event)
{
    if (event.button == Qt::LeftButton)
        endPlacing();
}

QString BuildingTool::stepName(const ToolEvent& event) const
{
    if (event.button != Qt::LeftButton || context_.palette.ImageListBuilding().isEmpty())
        return {};
    return kStampStep;
}

bool BuildingTool::keyPress(const ToolEvent& event)
{
    if (event.key == Qt::Key_BracketLeft || event.key == Qt::Key_BracketRight) {
        // [ and ] step the current building's scale; the preview follows at once.
        BuildingPalette& palette = context_.palette;
        palette.setBuildingScale(scaleStep(palette.buildingScale(), event.key == Qt::Key_BracketRight));
        redrawPreview(last_mouse_x, last_mouse_y);
        return true;
    }
    if (event.key != Qt::Key_Space)
        return false;
    pickRandomBuilding();
    return true;
}

void BuildingTool::toggleAlignment()
{
    anchor_mode = nextAnchorMode(anchor_mode);
    // A change of alignment brings no pointer position of its own, so the preview is redrawn where
    // the last move left it.
    redrawPreview(last_mouse_x, last_mouse_y);
}

} // namespace burgolan
