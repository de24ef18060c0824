#pragma once
// Reading building bitmaps, which come from files a list names and so may be anything: a picture
// too big for a palette and a rotation to afford, or one there is no memory for, is refused.
#include <QImage>
#include <QString>

#include <optional>

namespace burgolan {

// Largest building picture side. A building turned 45 degrees becomes a square of about 1.42
// times its longer side: at this limit 5793 x 5793 pixels, turned in about a second with 200 MB
// at its peak; at twice the limit it takes five seconds and 800 MB, before the palette's copies.
inline constexpr int kMaxBuildingSide = 4096;

enum class BitmapProblem { None, Unreadable, TooLarge, NoMemory };

struct BitmapRead {
    QImage image;                 // Format_RGB32 when read
    BitmapProblem problem = BitmapProblem::None;
    QSize size;                   // the picture's size as its file states it, where known
    QString reason;               // why an unreadable file could not be read, in the reader's words
    bool ok() const { return problem == BitmapProblem::None; }
};

// Reads a building bitmap (any picture format Qt reads). The size is checked from the file's
// header before any pixel is decoded.
BitmapRead readBuildingBitmap(const QString& path);

// The Image Warning's text for a read that failed.
QString bitmapProblemText(const QString& path, const BitmapRead& read);

} // namespace burgolan
