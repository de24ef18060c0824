#pragma once
// Drawing mode: while the Tools menu's "Toggle Drawing Mode" carries its check mark, the
// canvas paints round dabs of the brush colour into the town and a black outline of the
// brush follows the pointer on the overlay. The options window comes and goes with the mode.
// A stroke, from the first press to the release of the last held button, is one undo step;
// between its pointer positions plain dabs join the band. Shift+left click paints a straight
// line from the last dab; Alt+ or Ctrl+left click takes the brush colour from the town.
#include "canvas/tool.h"
#include "canvas/tool_context.h"
#include "tools/brush_settings.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <optional>

class QAction;

namespace burgolan {

class CanvasOverlay;
class DrawingOptionsWindow;

// A black circle of `radius` at (x, y) on the overlay; the town gets nothing.
void drawBrushOutline(CanvasOverlay& overlay, double x, double y, int radius);

class DrawingMode : public QObject, public Tool {
    Q_OBJECT
public:
    // `drawingMode` is the menu item whose check mark is the mode; the options window unchecks it.
    DrawingMode(const ToolContext& context, QAction& drawingMode, QObject* parent);

    BrushSettings& brush() { return brush_; }

    // The mode on (the options window shown) or off (hidden); the tool registry calls it as the
    // menu item's check mark comes and goes.
    void toggle(bool checked);
    void activate() override { toggle(true); }
    void deactivate() override { toggle(false); }
    // The options window while it is loaded (shown or hidden), otherwise nullptr.
    DrawingOptionsWindow* optionsWindow() const;

    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void release(const ToolEvent& event) override;
    // "Brush Stroke", "Straight Line" (Shift+left), or none for a colour pick (Alt+ or Ctrl+left).
    QString stepName(const ToolEvent& event) const override;

private:
    // The overlay wiped and the outline alone at (x, y).
    void showOutline(double x, double y);
    // A dab at (x, y) and the outline there, over whatever outline the overlay holds.
    // A dab of the brush in the shared colours, into the town.
    void paintDab(QPointF centre);
    void dabWithOutline(double x, double y);

    // Plain dabs from the last dab to `to` (and at `to` with `includeEnd`), as one change.
    void joinFromLastDab(QPointF to, bool includeEnd);
    // Sets the colour bars to the town pixel at (x, y), as if they had been moved there.
    void pickColour(double x, double y);

    // Opens a "Brush Stroke" step unless one is open.
    void ensureStroke();

    ToolContext context_;
    QAction& drawingMode_;
    BrushSettings brush_;
    std::optional<QPointF> lastDab_; // pointer position of the latest dab, of any stroke
    bool picking_ = false;           // the left button went down to pick a colour
    QPointer<DrawingOptionsWindow> options_;
};

} // namespace burgolan
