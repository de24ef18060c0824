#pragma once

#include <QImage>

namespace burgolan {

// A town's rows as 32-bit pixels for the file writers: 32-bit images are read in place, any
// other format is converted a batch of rows at a time, so a save never makes a full-size copy.
class TownRows {
public:
    explicit TownRows(const QImage& town);

    // Row y as width pixels (alpha not meaningful). Valid until the next call. Null when a batch
    // cannot be converted for want of memory.
    const QRgb* row(int y);

private:
    const QImage& town_;
    bool direct_ = false;
    int batchRows_ = 1;
    int batchTop_ = -1; // first image row of the converted batch
    QImage batch_;
};

} // namespace burgolan
