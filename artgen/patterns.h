#pragma once

#include <QDir>
#include <QImage>
#include <QString>

#include <utility>
#include <vector>

namespace burgolan::artgen {

// The tiles areas are filled with: fields, cobbles, grass, water, woods and parchment, each
// 128 x 128 (Format_RGB32) and seamless, in the colours of the colour set.
std::vector<std::pair<QString, QImage>> patternTiles();

// Writes each tile as <name>.png into `folder`.
bool writePatterns(const QDir& folder, QString* error);

} // namespace burgolan::artgen
