#pragma once

#include "core/files/png/png_encoder.h"
#include "core/files/town_format.h"

#include <QImage>
#include <QString>

namespace burgolan {

class TownItems;

// Largest side of a WebP picture: the format stores sides in 14 bits.
inline constexpr int kMaxWebPSide = 16383;

// Saves town in the format its file name's extension names: .ora as a Burgolan town without
// items (the picture is its base; writeOraFile keeps a document's items), .bmp as a 24-bit BMP, .png as a
// lossless PNG compressed as pngSize says (both streamed from the town, so every town size saves), .jpg/.jpeg as JPEG at
// quality 92, .webp as lossless WebP (where Qt's plugin is installed; up to 16383 pixels each
// way). A name whose extension no writer knows is refused before anything is written. The file
// goes through QSaveFile: the old file at path is replaced only when the new one is complete.
// False on failure, with the reason in *error (if given).
bool saveTownFile(const QString& path, const QImage& town, QString* error,
                  png::PngSize pngSize = png::PngSize::Fast);
// The same in `format`, whatever the name's extension says (a command line that names the format).
bool saveTownFile(const QString& path, TownFormat format, const QImage& town, QString* error,
                  png::PngSize pngSize = png::PngSize::Fast);
// Both with the town's items: a Burgolan town keeps them; every other format has the pixels alone.
bool saveTown(const QString& path, const QImage& town, const TownItems& items, QString* error,
              png::PngSize pngSize = png::PngSize::Fast);
bool saveTown(const QString& path, TownFormat format, const QImage& town, const TownItems& items, QString* error);

} // namespace burgolan
