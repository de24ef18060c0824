#include "tools/path_tool.h"

#include "canvas/pointer_snap.h"
#include "canvas/town_canvas.h"
#include "town/town_document.h"

namespace burgolan {

PathTool::PathTool(const ToolContext& context, QObject* parent)
    : QObject(parent)
    , context_(context)
    , last_(loadLastPathLook())
    , presets_(loadPathPresets())
{
    setObjectName(QStringLiteral("pathTool"));
    // The markers are screen pixels wide: at another zoom they reach another number of town pixels.
    connect(&context_.canvas, &TownCanvas::zoomChanged, this, [this] {
        pointer_.reset();
        pointerView_.reset();
        showPreview();
    });
    // Points placed on a town that is gone belong to no town.
    connect(&context_.document, &TownDocument::townReplaced, this, &PathTool::drop);
}

void PathTool::setLook(const PathLook& look, const QString& presetName)
{
    last_ = {look, presetName};
    saveLastPathLook(last_);
    showPreview();
}

void PathTool::choosePreset(const QString& name)
{
    for (const PathPreset& preset : presets_)
        if (preset.name == name)
            setLook(preset.look, name);
}

void PathTool::changePreset(const QString& name, const PathLook& look)
{
    for (PathPreset& preset : presets_)
        if (preset.name == name) {
            preset.look = look;
            savePathPreset(preset);
        }
}

void PathTool::activate()
{
    pointerBefore_ = context_.canvas.mousePointer();
    context_.canvas.setMousePointer(kPathPointer);
}

void PathTool::deactivate()
{
    drop();
    context_.canvas.overlay().clear();
    // Building mode has its pointer back, as it was before this tool.
    if (pointerBefore_ != 0)
        context_.canvas.setMousePointer(pointerBefore_);
}

void PathTool::press(const ToolEvent& event)
{
    if (event.button != Qt::LeftButton)
        return;
    const double zoom = context_.canvas.zoom();
    if (draft_.closesAt(event.view, zoom)) {
        finish(true);
        return;
    }
    // A click on the first point closes the path wherever the grid lies; any other point snaps.
    const QPointF at = snappedPoint(context_.canvas, event, event.town);
    draft_.add(at, at == event.town ? event.view : at * zoom, zoom);
    pointer_ = at;
    pointerView_ = event.view;
    showPreview();
}

void PathTool::move(const ToolEvent& event)
{
    pointer_ = snappedPoint(context_.canvas, event, event.town);
    pointerView_ = event.view;
    showPreview();
}

bool PathTool::doubleClick(const ToolEvent& event)
{
    if (event.button != Qt::LeftButton)
        return false;
    // The first click of the two added the last point.
    if (draft_.points().size() >= 2)
        finish(false);
    return true;
}

bool PathTool::keyPress(const ToolEvent& event)
{
    switch (event.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!drawing())
            return false;
        finish(false);
        return true;
    case Qt::Key_Backspace:
        if (!draft_.takeBack())
            return false;
        showPreview();
        return true;
    case Qt::Key_Escape:
        if (!drawing())
            return false;
        drop();
        return true;
    default:
        return false;
    }
}

void PathTool::finish(bool closed)
{
    // An area is a closed path whichever way it is ended.
    const bool area = last_.look.style.fill != PathFill::None && draft_.points().size() >= 3;
    if (draft_.points().size() < 2)
        return;
    PathItem path = draft_.path(last_.look, closed || area);
    drop();
    context_.document.addItem(TownItem(std::move(path)), QStringLiteral("Path"));
}

void PathTool::drop()
{
    draft_.clear();
    context_.canvas.overlay().clearPath();
}

void PathTool::showPreview()
{
    CanvasOverlay& overlay = context_.canvas.overlay();
    if (draft_.isEmpty()) {
        overlay.clearPath();
        return;
    }
    const double zoom = context_.canvas.zoom();
    const bool closing = pointerView_ && draft_.closesAt(*pointerView_, zoom);
    overlay.showPath({draft_.preview(last_.look, pointer_, closing), draft_.points(), pathMarkerReach(zoom)});
}

} // namespace burgolan
