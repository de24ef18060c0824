#pragma once
// Export Picture: the players' picture of the town written as a PNG, JPEG or WebP file. PNG is
// streamed strip by strip through our encoder (no whole picture is held); JPEG and WebP go through
// Qt's writer from the assembled picture.
#include "core/grid/grid_paint.h"
#include "town/export/player_picture.h"

#include <QRect>
#include <QString>

namespace burgolan {

class TownDocument;

enum class PictureFormat { Png, Jpeg, Webp };

// The file name ending of a format (png, jpg, webp).
QLatin1String pictureSuffix(PictureFormat format);

// The Export Picture window's choice.
struct PictureExportChoice {
    PictureFormat format = PictureFormat::Png;
    bool gameMaster = false; // the game master's layers in too
    bool grid = false;       // the grid drawn over it, as the view draws it
    int cellPixels = 0;      // output pixels per grid cell; 0 keeps the town's size
    QRect area;              // of the town; empty for the whole town
};

// The players' picture options a choice gives with `grid` as the town's grid (its cell sets the
// scale when cellPixels is given).
PlayerPictureOptions playerPictureOptions(const PictureExportChoice& choice, const GridLook& grid);

// Writes `picture` to `fileName` in `format`, replacing a file there only when complete. False
// with the reason in *error on failure.
bool writePlayerPicture(const PlayerPicture& picture, PictureFormat format, const QString& fileName, QString* error);

} // namespace burgolan
