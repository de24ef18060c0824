#pragma once
// Scaling a picture smoothly and the same way every time, one axis at a time: which source
// pixels each output pixel is made of, and with what weight. Shrinking averages the source
// pixels an output pixel covers (by how much of each it covers); growing blends the two source
// pixels nearest its centre. Each output pixel's taps depend only on where it lies, so a picture
// scaled in strips is the picture scaled whole.
#include <vector>

namespace burgolan {

struct SampleTaps {
    std::vector<int> first;     // per output pixel: its first source pixel
    std::vector<int> start;     // per output pixel: where its weights begin (one more, at the end)
    std::vector<float> weights; // each output pixel's add up to 1

    int size() const { return int(first.size()); }
    int count(int out) const { return start[out + 1] - start[out]; }
    const float* weightsOf(int out) const { return weights.data() + start[out]; }
};

// The output length of `source` pixels at `scale` (> 0) output pixels per source pixel: at least
// one, for a source of any.
int scaledLength(int source, double scale);

// The taps of every output pixel of `source` pixels scaled to `output` at `scale` output pixels
// per source pixel. At scale 1 each output pixel is its source pixel alone.
SampleTaps sampleTaps(int source, int output, double scale);

} // namespace burgolan
