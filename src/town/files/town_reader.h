#pragma once

#include "core/files/bmp/town_image.h"
#include "core/files/over_background.h"
#include "core/files/read_watch.h"

#include <QIODevice>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

namespace burgolan {

class TownItems;

// An opened town picture, or why it could not be opened.
struct TownReadResult {
    std::optional<QImage> image; // Format_RGB32, opaque, 1..32767 pixels each way
    QString error;               // set when image is empty; a reason for the user or a log
    std::shared_ptr<TownItems> items; // a Burgolan town's items, with image as their base and items drawn
    QString notice;                   // what the user should know of an opened town (items dropped)
    // pixelsXxh3() of the base the town's items lie on, to know it again: a town file's base picture
    // (`baseMember` names it), or the picture read; none for a base of one colour. Only
    // TownReadTask works it out for a picture read.
    std::optional<quint64> basePixels = {};
    QString baseMember = {};

    bool ok() const { return image.has_value(); }
};

// Reads a town file, whatever its name says. BMP files of every uncompressed and run-length
// encoded kind and PNG files of every kind are decoded here, straight into a town image
// (allocateTownImage); other picture formats Qt can read (JPEG, WebP, ...) go through
// QImageReader and land in a town image too; JPEG files are decoded here too. Anything wider or taller than 32767
// pixels, damaged or cut off is refused with a reason, before any large allocation where the
// headers allow. A Burgolan town (an OpenRaster archive) opens with its items. A picture's
// transparent pixels are laid over `background` (the drawing style's BackColor: the town is
// opaque), and a picture that says it is stored turned or mirrored (EXIF orientation) opens
// upright. Never throws.
TownReadResult readTownFile(const QString& path, QRgb background = kWhiteBackground);
// The same, read through a WatchedDevice: `watch` sees the bytes read, and once it is cancelled
// the read stops soon and fails (with no picture, however far it had come).
TownReadResult readTownFile(const QString& path, ReadWatch& watch, QRgb background = kWhiteBackground);

// The same from an open, random-access device (a QFile or QBuffer), read from its start.
// maxPixels lowers the size a picture may have, in every format (the fuzzer keeps its memory
// small with it).
TownReadResult readTownImage(QIODevice& device, qint64 maxPixels = qint64(kMaxTownSide) * kMaxTownSide,
                             QRgb background = kWhiteBackground);
// The same through a WatchedDevice over `device` (what readTownFile with a watch reads through).
TownReadResult readTownImage(QIODevice& device, ReadWatch& watch, QRgb background = kWhiteBackground);

} // namespace burgolan
