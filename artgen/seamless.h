#pragma once
// Drawing on a square tile that repeats: whatever is drawn near one edge comes back in at the
// opposite one, so that tiles laid side by side show no seam.
#include "rng.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <vector>

namespace burgolan::artgen {

// Runs `draw` nine times, shifted by the tile's side every way, so that a shape crossing an edge
// is drawn on both sides of it. Shifts are whole pixels: the rasteriser colours the same
// fractions of the pixels on either side.
void wrapped(QPainter& p, int side, const std::function<void()>& draw);

// Smooth random values across a tile that repeat with it: value noise on a lattice of `cells` x
// `cells` (a divisor of the side, so the lattice wraps with the tile), summed over `octaves`,
// each of twice the cells and half the weight of the one before. Values lie in [-1, 1].
class TileNoise {
public:
    TileNoise(int side, int cells, int octaves, Rng& rng);
    double at(double x, double y) const;

private:
    struct Octave {
        int cells;
        double weight;
        std::vector<double> values;
    };
    double octaveAt(const Octave& o, double x, double y) const;

    int side_;
    std::vector<Octave> octaves_;
    double total_ = 0;
};

// Each pixel lightened or darkened by `strength` times the noise there (0.1: up to 10%).
void modulate(QImage& tile, const TileNoise& noise, double strength);

} // namespace burgolan::artgen
