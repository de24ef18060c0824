#pragma once

#include <QColor>

namespace burgolan::artgen {

// How a roof or surface is patterned on top of its base colour.
enum class Texture { Tiles, Slate, Thatch, Shingles, Planks, Seams, Plain };

struct Material {
    QColor base;
    Texture texture;
};

// The colours of the colour set, gathered so the whole set shares one palette.
namespace mat {
inline Material redTiles() { return {QColor(182, 74, 50), Texture::Tiles}; }
inline Material orangeTiles() { return {QColor(200, 114, 62), Texture::Tiles}; }
inline Material brownTiles() { return {QColor(150, 82, 58), Texture::Tiles}; }
inline Material slate() { return {QColor(112, 120, 136), Texture::Slate}; }
inline Material darkSlate() { return {QColor(90, 96, 114), Texture::Slate}; }
inline Material thatch() { return {QColor(198, 162, 96), Texture::Thatch}; }
inline Material oldThatch() { return {QColor(168, 138, 88), Texture::Thatch}; }
inline Material shingles() { return {QColor(134, 98, 64), Texture::Shingles}; }
inline Material greyShingles() { return {QColor(128, 120, 108), Texture::Shingles}; }
inline Material copper() { return {QColor(92, 148, 126), Texture::Seams}; }
inline Material lead() { return {QColor(126, 130, 132), Texture::Seams}; }
inline Material planks() { return {QColor(150, 112, 70), Texture::Planks}; }
inline Material greyPlanks() { return {QColor(140, 128, 108), Texture::Planks}; }
} // namespace mat

namespace col {
inline QColor stone() { return QColor(170, 162, 146); }
inline QColor darkStone() { return QColor(132, 124, 112); }
inline QColor walkway() { return QColor(150, 140, 124); }
inline QColor brick() { return QColor(150, 70, 52); }
inline QColor leaf() { return QColor(88, 130, 54); }
inline QColor darkLeaf() { return QColor(66, 108, 50); }
inline QColor lightLeaf() { return QColor(118, 150, 62); }
inline QColor needle() { return QColor(48, 94, 62); }
inline QColor grass() { return QColor(136, 160, 84); }
inline QColor earth() { return QColor(168, 140, 98); }
inline QColor cobble() { return QColor(158, 150, 136); }
inline QColor water() { return QColor(70, 118, 160); }
inline QColor wood() { return QColor(120, 86, 54); }
inline QColor darkWood() { return QColor(82, 58, 38); }
inline QColor straw() { return QColor(214, 182, 100); }
inline QColor canvasCloth() { return QColor(232, 222, 196); }
} // namespace col

} // namespace burgolan::artgen
