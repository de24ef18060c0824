#pragma once
// Which picture formats a town file can be, by the extension of its name.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace burgolan {

enum class TownFormat { Ora, Bmp, Png, Jpeg, WebP };

struct WritableFormat {
    TownFormat format;
    QString title;        // "PNG pictures"
    QStringList suffixes; // lower case, without the dot; the first is the usual one
};

// The formats a town can be saved in here: Burgolan's own towns (OpenRaster, which keep the
// items) first, then the flat pictures from BMP on. WebP only where Qt's WebP plugin is installed.
std::vector<WritableFormat> writableFormats();

// The format a file name's extension names (in any case); nullopt when no writer here knows it,
// or the name has no extension.
std::optional<TownFormat> writableFormatFor(const QString& path);

// The extension of every picture that opens as a town, lower case without the dot: ours first
// (BMP, PNG, Burgolan's own towns), then those of Qt's image readers.
QStringList readableSuffixes();

} // namespace burgolan
