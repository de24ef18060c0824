#pragma once
// What a tool may reach: the town document it draws into, the palette with the current building,
// the canvas with its overlay and pointer, the shared drawing colours and lettering, the platform,
// and the window its messages belong to.
// Tools never see the main window.
#include "platform/platform.h"

class QWidget;

namespace burgolan {

class BuildingPalette;
class TownCanvas;
class TownDocument;
struct DrawingStyle;

struct ToolContext {
    TownDocument& document;
    BuildingPalette& palette;
    TownCanvas& canvas;
    DrawingStyle& style; // the colours and lettering persistent drawing shares
    QWidget* window; // parent of the tools' messages

    // Looked up at each use, so a platform installed later (tests) is the one used.
    Platform& platform() const { return burgolan::platform(); }
};

} // namespace burgolan
