#pragma once
// The main window with the Path tool chosen and a plain look (a red band 10 pixels wide, straight
// between its points, no edges), driven through the router as the canvas drives it.
#include "app/main_window.h"
#include "canvas/tool_registry.h"
#include "canvas/tool_router.h"
#include "platform/settings.h"
#include "support/scripted_platform.h"
#include "tools/path_tool.h"

#include <QAction>

#include <vector>

namespace burgolan::test {

inline const QColor kPathRed(200, 30, 30);

inline PathLook plainLook()
{
    PathLook look;
    look.style.width = 10;
    look.style.colour = kPathRed;
    look.style.edgeWidth = 0;
    look.smoothness = 0;
    return look;
}

struct PathFixture {
    ScopedScriptedPlatform scripted;
    MainWindow window;
    PathTool& tool;

    PathFixture()
        : tool(*window.findChild<PathTool*>())
    {
        window.menus().mPath->trigger();
        tool.setLook(plainLook());
    }
    void click(QPointF view)
    {
        window.router().press(pointerAt(view, Qt::LeftButton));
        window.router().release(pointerAt(view, Qt::LeftButton));
    }
    void key(int key) { window.router().keyPress(keyEvent(key)); }
    // The paths in the town, bottom first.
    std::vector<const PathItem*> paths() const
    {
        std::vector<const PathItem*> found;
        for (const TownItem* item : window.document().items().ordered())
            if (const auto* path = std::get_if<PathItem>(item))
                found.push_back(path);
        return found;
    }
    QColor at(int x, int y) const { return window.document().image().pixelColor(x, y); }
};

} // namespace burgolan::test
