#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

#include <functional>

namespace burgolan::png {

// Which library deflates the rows. Both write the one zlib stream the format wants.
enum class Deflater {
    Zlib, // level 1..9 and a strategy (Z_DEFAULT_STRATEGY, Z_RLE...)
    Isal, // ISA-L's level 0..3: several times as fast as zlib's level 1, files a little larger
};

// How the rows are compressed.
struct Compression {
    int level = 0;
    int strategy = 0;
    Deflater deflater = Deflater::Zlib;
};

// What Save Town uses unless the user asks for smaller files; bench/bench_png_save.cpp measures
// it against saving a BMP.
Compression defaultCompression();

// The user's choice between saving quickly and saving smaller files (File > Smaller PNG Files).
enum class PngSize { Fast, Smaller };

// The compression a choice means: Fast is defaultCompression(); Smaller deflates harder, for
// files a good deal smaller at a few times the time.
Compression compressionFor(PngSize size);

// Writes town as an 8-bit RGB PNG (no alpha, 96 pixels per inch), streamed from the image in
// strips of rows with no full-size copy. libpng writes the chunks; the rows (unfiltered) are
// deflated here by two compressing threads that take the strips in turn, into the one zlib
// stream the format wants (each strip primed with the 32 KiB before it and ended on a byte
// boundary). False on failure,
// with the reason in *error (if given). town must be 1..32767 pixels each way.
bool writePng(QIODevice& device, const QImage& town, const Compression& compression, QString* error);

// Shown each row of the town as the compressing threads read it (two threads at once, each row
// once), for work that reads every pixel anyway, such as a checksum.
using RowSeen = std::function<void(int y, const QRgb* row)>;
bool writePng(QIODevice& device, const QImage& town, const Compression& compression, QString* error,
              const RowSeen& seen);

// Output rows y..y+count-1 of a picture being written, as 32-bit pixels (alpha not written),
// exactly `count` rows of the picture's width; a null image stops the write (no memory for
// them, or the caller gave up).
using RowStrips = std::function<QImage(int y, int count)>;

// Writes a PNG of `size` whose rows `strips` makes as the write goes on, top to bottom, on the
// calling thread: a picture that is never whole in memory (a town composed strip by strip). The
// rows are deflated as writePng deflates a town's, into the very same bytes, by three
// compressing threads; each strip is asked for while the strips before it are deflated. False
// on failure or when a strip is null, with the reason in *error (if given). size must be
// 1..32767 pixels each way.
bool writePng(QIODevice& device, QSize size, const RowStrips& strips, const Compression& compression,
              QString* error);

inline bool writePng(QIODevice& device, const QImage& town, QString* error)
{
    return writePng(device, town, defaultCompression(), error);
}

} // namespace burgolan::png
