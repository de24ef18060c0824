#include "core/scale/sample_taps.h"

#include <algorithm>
#include <cmath>

namespace burgolan {

int scaledLength(int source, double scale)
{
    if (source <= 0)
        return 0;
    return std::max(1, int(std::lround(source * scale)));
}

namespace {

void addTap(SampleTaps& taps, int at, double weight, int& first)
{
    if (weight <= 0)
        return;
    if (first < 0)
        first = at;
    taps.weights.push_back(float(weight));
}

// The last output pixel's weights may fall short of 1 where the output runs past the source.
void normalise(SampleTaps& taps, int from)
{
    double sum = 0;
    for (std::size_t k = std::size_t(from); k < taps.weights.size(); ++k)
        sum += taps.weights[k];
    if (sum > 0)
        for (std::size_t k = std::size_t(from); k < taps.weights.size(); ++k)
            taps.weights[k] = float(taps.weights[k] / sum);
}

} // namespace

SampleTaps sampleTaps(int source, int output, double scale)
{
    SampleTaps taps;
    if (source <= 0 || output <= 0 || !(scale > 0))
        return taps;
    taps.first.reserve(std::size_t(output));
    taps.start.reserve(std::size_t(output) + 1);
    for (int out = 0; out < output; ++out) {
        const int from = int(taps.weights.size());
        taps.start.push_back(from);
        int first = -1;
        if (scale < 1.0) {
            // The source span the output pixel covers, each source pixel weighed by its share.
            const double left = std::min(out / scale, double(source - 1));
            const double right = std::clamp((out + 1) / scale, left + 1e-9, double(source));
            for (int at = int(std::floor(left)); at < int(std::ceil(right)); ++at)
                addTap(taps, at, std::min(right, at + 1.0) - std::max(left, double(at)), first);
        } else {
            // The output pixel's centre among the source pixels' centres.
            const double centre = std::clamp((out + 0.5) / scale - 0.5, 0.0, double(source - 1));
            const int below = int(std::floor(centre));
            const double past = centre - below;
            addTap(taps, below, 1.0 - past, first);
            if (below + 1 < source)
                addTap(taps, below + 1, past, first);
        }
        if (first < 0) { // a pixel too small to show: its nearest source pixel
            first = std::clamp(int(out / scale), 0, source - 1);
            taps.weights.push_back(1.0f);
        }
        normalise(taps, from);
        taps.first.push_back(first);
    }
    taps.start.push_back(int(taps.weights.size()));
    return taps;
}

} // namespace burgolan
