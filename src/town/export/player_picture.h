#pragma once
// The town as the players see it, strip by strip: the base and the items of the visible layers,
// without the game master's (unless asked), of the whole town or a rectangle of it, scaled,
// with the grid drawn over it as the view draws it (never stamped into the town), padded with a
// background colour. A strip is made from the town and the rows it needs, so that a town of any
// size is written out without a second whole copy of it.
#include "core/grid/grid_paint.h"
#include "core/scale/sample_taps.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

namespace burgolan {

class TownDocument;

struct PlayerPictureOptions {
    bool gameMaster = false;      // the game master's layers in too
    // Drawn over the scaled area (not the padding) as the view draws it at `scale`, the town's
    // corner at view pixel 0; at 1:1 the pixels Stamp Grid into Town stamps. Like the view, a
    // grid of cells under kMinGridSpacing output pixels is not drawn.
    std::optional<GridLook> grid;
    QRect area;                   // of the town; empty for the whole town
    double scale = 1.0;           // output pixels per town pixel (> 0)
    QSize padded;                 // the output at least this large, filled out with `background`
    QRgb background = qRgb(255, 255, 255);
};

class PlayerPicture {
public:
    // Reads `town` as it is whenever rows() is asked: it must outlive this and not change while
    // rows are taken.
    PlayerPicture(const TownDocument& town, PlayerPictureOptions options);
    PlayerPicture(PlayerPicture&&) noexcept;
    ~PlayerPicture();

    // The output's size: the scaled area grown to `padded`.
    QSize size() const { return size_; }
    // The part of the output, from its top-left corner, that the town's area fills.
    QSize scaledSize() const { return scaled_; }
    // The part of the town shown (inside it).
    QRect area() const { return area_; }

    // Output rows y..y+count-1 (those inside size()), Format_RGB32; a null image when none are
    // or there is no memory for them. However the rows are cut into strips, they are the same.
    // The last block of town rows composed is kept for the next strip: one thread at a time.
    QImage rows(int y, int count) const;

    // Nothing is left out or added, at 1:1, of the whole town: the rows are the town's own.
    bool sameAsTown() const { return sameAsTown_; }

private:
    class SourceRows;

    // Output rows from..to-1 of the scaled area into `out`, whose first row is output row `from`;
    // false without memory for the town rows they are made of.
    bool drawScaled(QImage& out, int from, int to) const;
    bool drawUnscaled(QImage& out, int from, int to) const;
    SourceRows& source() const;
    void drawGrid(QImage& out, int from, int to) const;

    const TownDocument& town_;
    PlayerPictureOptions options_;
    QRect area_;
    QSize scaled_;
    QSize size_;
    SampleTaps across_; // the scaled area's columns
    SampleTaps down_;   // and rows
    bool leavesOut_ = false; // a visible layer is the game master's, and it is left out
    bool sameAsTown_ = false;
    mutable std::unique_ptr<SourceRows> source_;
};

} // namespace burgolan
