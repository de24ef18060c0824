#pragma once

#include <cstdint>
#include <string_view>

namespace burgolan::artgen {

// Small deterministic generator (splitmix64). The standard distributions differ between
// libraries, so every draw is computed here to keep regenerated files identical.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // Seeds from a name, so each picture has its own stream and editing one leaves the others alone.
    static Rng fromName(std::string_view name)
    {
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : name) {
            h ^= c;
            h *= 1099511628211ull;
        }
        return Rng(h);
    }

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(uniform() * n); }
    bool chance(double p) { return uniform() < p; }

private:
    std::uint64_t state_;
};

} // namespace burgolan::artgen
