#pragma once
// Burgolan's own town file: an OpenRaster archive whose merged picture shows the town to any
// program, with the items beside it (burgolan/items.json, the base picture and the items'
// pictures) so that the town opens again as its base and items, drawing the very same pixels.
#include "town/items/town_items.h"

#include <QImage>
#include <QString>

#include <optional>

namespace burgolan {

class ReadWatch;

inline constexpr char kOraMimeType[] = "image/openraster";

// Writes `town` (its items' base with every item drawn over) and its items to `fileName`. A town
// of more than its first plain layer shows other programs each layer as a picture of its own
// over the base, laid over which they give the merged picture. The
// archive is written beside the file and renamed over it at the end, so a failed save leaves
// the old file as it was. False with the reason in `error`.
bool writeOraFile(const QString& fileName, const QImage& town, const TownItems& items, QString& error);

struct OpenedOra {
    QImage town;     // Format_RGB32
    TownItems items; // with `town` as their base and items drawn over it
    QString notice;  // why the items were dropped, when they were; empty otherwise
    // pixelsXxh3() of the base picture the items lie on, and the member that holds it; none for
    // a base of one colour. A town opened without its items has its merged picture as base.
    std::optional<quint64> basePixels{};
    QString baseMember{};
};

// Reads a town written by writeOraFile. When another program changed the merged picture, the
// town opens as that picture without items and `notice` says so. A file without Burgolan's
// description (another program's, or ours saved again by one) opens with each layer of its stack
// as a picture on a layer of its own over a white canvas, or without a stack as its merged
// picture; `notice` says its layers became pictures. nullopt with the reason in
// `error` when the file is damaged, not a Burgolan town, or asks for more drawing or memory than
// an honest town of its size needs. With a `watch`, the read tells it how far it has come
// (members, then drawing) and stops soon after it is cancelled, with cancelledReason().
std::optional<OpenedOra> readOraFile(const QString& fileName, QString& error, ReadWatch* watch = nullptr);

} // namespace burgolan
