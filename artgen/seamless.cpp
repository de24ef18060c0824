#include "seamless.h"

#include <algorithm>
#include <cmath>

namespace burgolan::artgen {

void wrapped(QPainter& p, int side, const std::function<void()>& draw)
{
    for (int dy = -side; dy <= side; dy += side)
        for (int dx = -side; dx <= side; dx += side) {
            p.save();
            p.translate(dx, dy);
            draw();
            p.restore();
        }
}

TileNoise::TileNoise(int side, int cells, int octaves, Rng& rng) : side_(side)
{
    double weight = 1;
    for (int k = 0; k < octaves && cells <= side; ++k) {
        Octave o{cells, weight, {}};
        o.values.resize(std::size_t(cells) * std::size_t(cells));
        for (double& v : o.values)
            v = rng.range(-1, 1);
        total_ += weight;
        octaves_.push_back(std::move(o));
        cells *= 2;
        weight /= 2;
    }
}

double TileNoise::octaveAt(const Octave& o, double x, double y) const
{
    const double cell = double(side_) / o.cells;
    const double gx = x / cell;
    const double gy = y / cell;
    const int x0 = int(std::floor(gx));
    const int y0 = int(std::floor(gy));
    const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = smooth(gx - x0);
    const double ty = smooth(gy - y0);
    const auto value = [&](int cx, int cy) {
        const int wx = ((cx % o.cells) + o.cells) % o.cells;
        const int wy = ((cy % o.cells) + o.cells) % o.cells;
        return o.values[std::size_t(wy) * std::size_t(o.cells) + std::size_t(wx)];
    };
    const double top = value(x0, y0) + (value(x0 + 1, y0) - value(x0, y0)) * tx;
    const double bottom = value(x0, y0 + 1) + (value(x0 + 1, y0 + 1) - value(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

double TileNoise::at(double x, double y) const
{
    double sum = 0;
    for (const Octave& o : octaves_)
        sum += o.weight * octaveAt(o, x, y);
    return total_ > 0 ? sum / total_ : 0;
}

void modulate(QImage& tile, const TileNoise& noise, double strength)
{
    for (int y = 0; y < tile.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < tile.width(); ++x) {
            const double f = 1 + strength * noise.at(x + 0.5, y + 0.5);
            const auto one = [f](int v) { return std::clamp(int(std::lround(v * f)), 0, 255); };
            line[x] = qRgb(one(qRed(line[x])), one(qGreen(line[x])), one(qBlue(line[x])));
        }
    }
}

} // namespace burgolan::artgen
