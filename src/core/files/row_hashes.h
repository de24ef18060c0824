#pragma once
// A town's pixels named by one 64-bit value that several threads can work out together, each
// taking whichever rows it reads anyway: XXH3-64 of the XXH3-64s of the rows (each row its
// width x 4 bytes of Format_RGB32 pixels), the row values taken as little-endian 64-bit numbers
// in row order.
#include <QImage>

#include <vector>

namespace burgolan {

class RowHashes {
public:
    explicit RowHashes(int rows) : rows_(std::size_t(rows > 0 ? rows : 0)) {}

    // From any thread; each row once.
    void hashRow(int y, const QRgb* row, int width);
    // Once every row is in.
    quint64 value() const;

private:
    std::vector<quint64> rows_;
};

// The value for a whole town (Format_RGB32), worked out on two threads.
quint64 pixelsXxh3(const QImage& town);

} // namespace burgolan
