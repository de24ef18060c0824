#pragma once
// A tool's world without a main window: a town document with a white town, a palette model, a
// town view with its canvas, the shared drawing style, a router and a registry, all in a plain
// window that is the parent of the tools' messages. A test registers the tools it needs.
#include "canvas/tool_context.h"
#include "canvas/tool_registry.h"
#include "canvas/tool_router.h"
#include "palette/building_palette.h"
#include "town/drawing_style.h"
#include "town/town_document.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace burgolan {
class TownCanvas;
class TownView;
}

namespace burgolan::test {

class ToolFixture {
public:
    explicit ToolFixture(QSize town = QSize(800, 600));
    ~ToolFixture();

    QWidget window;
    TownDocument document;
    BuildingPalette palette;
    DrawingStyle style;

    TownView& view() { return *view_; }
    TownCanvas* canvas();
    ToolRouter& router() { return *router_; }
    ToolRegistry& registry() { return *registry_; }
    // What the tools are made with.
    ToolContext context();
    const QImage& town() const { return document.image(); }

    // Shows the window (the canvas then takes focus and real pointer events) and waits for it.
    void show();

private:
    TownView* view_;
    std::unique_ptr<ToolRouter> router_;
    ToolRegistry* registry_;
};

} // namespace burgolan::test
