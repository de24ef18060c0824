#pragma once
// The Path tool (Tools > Path, Ctrl+R): each left click adds a point; Enter or a double-click
// ends the path, and a click on the first point closes it (three points or more). Backspace takes
// back the last point, Escape drops the path, and so do choosing another tool and a new town. While it is
// drawn the overlay shows the curve as it will be, with a rubber band to the pointer; the path
// goes into the town, onto the current layer, as one undo step "Path". A path with a fill (an
// area) is closed by Enter too. With View > Snap to Grid each point and the rubber band snap to
// the grid; Alt places freely.
#include "canvas/tool.h"
#include "canvas/tool_context.h"
#include "tools/path_draft.h"
#include "tools/path_settings.h"

#include <QObject>

#include <optional>

namespace burgolan {

class PathTool : public QObject, public Tool {
    Q_OBJECT
public:
    PathTool(const ToolContext& context, QObject* parent);

    // What the next path is drawn with, and the preset it was chosen as (empty: none); setting it
    // remembers it between runs and shows the path being drawn in it.
    const PathLook& look() const { return last_.look; }
    const QString& presetName() const { return last_.preset; }
    void setLook(const PathLook& look, const QString& presetName = {});

    // The presets as the user last changed them.
    const std::vector<PathPreset>& presets() const { return presets_; }
    // The next path starts as preset `name`.
    void choosePreset(const QString& name);
    // Preset `name` becomes `look`, remembered between runs.
    void changePreset(const QString& name, const PathLook& look);

    bool drawing() const { return !draft_.isEmpty(); }
    const std::vector<QPointF>& points() const { return draft_.points(); }

    void activate() override;
    void deactivate() override;
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    bool doubleClick(const ToolEvent& event) override;
    bool keyPress(const ToolEvent& event) override;

private:
    // Ends the path and adds it to the town, closed when `closed`; too few points end nothing.
    void finish(bool closed);
    void drop();
    void showPreview();

    ToolContext context_;
    LastPathLook last_;
    std::vector<PathPreset> presets_;
    PathDraft draft_;
    std::optional<QPointF> pointer_;      // the town point under the pointer
    std::optional<QPointF> pointerView_;  // the canvas point under it
    int pointerBefore_ = 0; // the pointer given back when the tool is left; 0 before it is first taken
};

} // namespace burgolan
