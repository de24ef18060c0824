#include "town/export/printed_town.h"

#include "town/export/player_picture.h"
#include "town/town_document.h"

#include <algorithm>

namespace burgolan {

namespace {

// Rows composed at a time while a rectangle is looked at for blankness.
constexpr int kBlankStripRows = 256;

} // namespace

PrintedTown::PrintedTown(const TownDocument& town, bool gameMaster, std::optional<GridLook> grid)
    : town_(town)
    , gameMaster_(gameMaster)
    , grid_(std::move(grid))
    , background_(town.items().base().colour().value_or(qRgb(255, 255, 255)))
{
    PlayerPictureOptions options;
    options.gameMaster = gameMaster;
    leavesOut_ = !PlayerPicture(town, options).sameAsTown();
    townItself_ = !leavesOut_ && !grid_;
}

PagePixels PrintedTown::pixels() const
{
    if (townItself_)
        return townPixels(town_.image());
    // By value but the town, so that the sheets can be drawn after this is gone.
    return [&town = town_, gameMaster = gameMaster_, grid = grid_](const QRect& part, QSize size) {
        PlayerPictureOptions options;
        options.gameMaster = gameMaster;
        options.grid = grid;
        options.area = part;
        options.scale = double(size.width()) / std::max(1, part.width());
        const PlayerPicture picture(town, options);
        return picture.rows(0, picture.size().height());
    };
}

BlankPart PrintedTown::blank() const
{
    if (!leavesOut_)
        return [&town = town_, background = background_](const QRect& part) {
            return allOneColour(town.image(), part, background);
        };
    return [&town = town_, gameMaster = gameMaster_, background = background_](const QRect& part) {
        PlayerPictureOptions options;
        options.gameMaster = gameMaster;
        options.area = part;
        const PlayerPicture picture(town, options);
        for (int y = 0; y < picture.size().height(); y += kBlankStripRows) {
            const QImage strip = picture.rows(y, std::min(kBlankStripRows, picture.size().height() - y));
            if (strip.isNull() || !allOneColour(strip, strip.rect(), background))
                return false;
        }
        return true;
    };
}

} // namespace burgolan
