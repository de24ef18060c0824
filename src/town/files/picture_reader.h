#pragma once
// Reading a picture to place on the town (File > Place Picture...): every picture a town opens
// from, of every size it may be, refused with the reasons Open Town gives, but with the picture's
// transparency kept.
#include <QImage>
#include <QString>

#include <optional>

namespace burgolan {

struct PictureReadResult {
    // Format_ARGB32_Premultiplied when the picture has transparency, Format_RGB32 (opaque) when
    // it has none.
    std::optional<QImage> picture;
    QString error; // set when picture is empty; a reason for the user

    bool ok() const { return picture.has_value(); }
};

// Reads the picture in `path` as readTownFile() reads a town picture (so that whatever it
// refuses is refused here with the same reason); where the format can hold transparency, the
// picture is read again by Qt's reader to keep it. A Burgolan town file is refused: it is not a
// picture. Never throws.
PictureReadResult readPictureFile(const QString& path);

} // namespace burgolan
