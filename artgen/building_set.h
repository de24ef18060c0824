#pragma once

#include "sprite.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace burgolan::artgen {

// One palette entry: its display name, its bitmap's file name and the picture itself.
struct Entry {
    QString name;
    QString file;
    QImage image;
};

using Entries = std::vector<Entry>;

// Draws one entry on a fresh sprite of the given size.
void add(Entries& out, const QString& name, const QString& file, int width, int height,
         const std::function<void(Sprite&)>& draw);

// Writes every bitmap (24-bit BMP) and the list file: the name padded to 34 columns, then the
// file name, each line ended by CR LF. Returns false with a message on the first failure.
bool writeSet(const QDir& folder, const QString& listName, const Entries& entries, QString* error);

// All entries side by side on the window background, magenta shown as transparent, with names.
QImage contactSheet(const std::vector<const Entries*>& sets, int scale);

Entries colourSet();
Entries parchmentSet();

// Parts of the colour set, one file each.
void addHouses(Entries& out);
void addTownBuildings(Entries& out);
void addBridges(Entries& out);
void addDefences(Entries& out);
void addNature(Entries& out);

} // namespace burgolan::artgen
