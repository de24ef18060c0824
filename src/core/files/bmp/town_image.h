#pragma once

#include <QImage>

#include <optional>

namespace burgolan {

// Largest town side in pixels: the town size is kept in signed 16-bit integers.
inline constexpr int kMaxTownSide = 32767;

// True when width x height is a town size the program can hold (1..32767 each way).
bool isValidTownSize(int width, int height);

// A Format_RGB32 image whose pixels live in a block of their own on a 2 MiB boundary, with
// transparent huge pages requested where the system has them (platform/platform_memory.h), so that
// first touching a multi-gigabyte town costs far fewer page faults.
// The pixels are NOT written here: they read as zero bytes until the caller fills them
// (fillTownImage) or overwrites every pixel (the file reader). Returns nullopt for a size outside
// 1..32767 either way or when there is not enough memory.
//
// The image owns its block and frees it when the last copy goes away. Keep one owner and move
// it: painting on a shared copy would detach it into an ordinary full-size heap copy.
std::optional<QImage> allocateTownImage(int width, int height);

// Whether towns allocated from now on ask for huge pages (they do unless told otherwise). A
// process that reads a town once and ends (the command-line export) is better off without:
// after the machine has been idle, new huge pages come from memory the system has handed back,
// and their first touch cost a 9999 x 9999 export 0.95 s of system time against 0.3 s on small
// pages (0.92-0.98 s against 0.77-0.80 s in all); back to back, with memory just freed, huge
// pages save about a tenth.
void askForHugePages(bool ask);

// Sets every pixel of image to colour (alpha forced opaque) in one pass over the memory.
// Works on any 32-bit image; other formats fall back to QImage::fill.
void fillTownImage(QImage& image, QRgb colour);

// allocateTownImage followed by fillTownImage: a blank town, ready to draw on.
std::optional<QImage> createTownImage(int width, int height, QRgb colour);

} // namespace burgolan
