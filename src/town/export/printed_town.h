#pragma once
// The town as printing and PDF export show it: the players' picture of it (the game master's
// layers left out unless asked in, the grid drawn over it when asked) sheet by sheet, and which
// rectangles of it are blank. With nothing to leave out or add, the sheets show the town's own
// pixels as they always have.
#include "core/grid/grid_paint.h"
#include "core/print/page_painting.h"
#include "core/print/sheet_choice.h"

#include <optional>

namespace burgolan {

class TownDocument;

class PrintedTown {
public:
    // Reads `town` whenever asked: it must outlive this and not change meanwhile.
    PrintedTown(const TownDocument& town, bool gameMaster, std::optional<GridLook> grid);

    // Nothing is left out or drawn over: the sheets show town.image() itself.
    bool townItself() const { return townItself_; }
    // The sheets' pixels and blankness, valid while the town is (not only while this is).
    PagePixels pixels() const;
    // A rectangle is blank when every pixel of it, as printed without the grid, is the
    // background: the colour of a new town's ground, or white for an opened picture.
    BlankPart blank() const;
    QRgb background() const { return background_; }

private:
    const TownDocument& town_;
    bool gameMaster_;
    std::optional<GridLook> grid_;
    bool townItself_ = true;
    bool leavesOut_ = false; // a visible layer is the game master's and stays out
    QRgb background_;
};

} // namespace burgolan
