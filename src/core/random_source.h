#pragma once
// The one uniform random source of the program: the space bar, the scatter and the rough brush
// all draw from it. It starts from the same fixed seed in every run and is never reseeded, so a
// run can be repeated exactly. Code that draws takes a RandomSource& so tests can script values.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace burgolan {

class RandomSource {
public:
    virtual ~RandomSource();
    // The next value, uniform in [0, 1).
    virtual double next() = 0;
};

// Mersenne Twister (64-bit) with a fixed seed; each value takes the top 53 bits of one draw,
// so it is always strictly below 1.
class SeededRandom : public RandomSource {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x4275726730303031ULL;
    explicit SeededRandom(std::uint64_t seed = kDefaultSeed);
    double next() override;

private:
    std::mt19937_64 engine_;
};

// Hands out the values given to it, in order, and counts them, so tests can check how many
// numbers an operation draws and in what order it uses them. Drawing from an empty script
// throws std::logic_error; a value outside [0, 1) is refused with std::invalid_argument.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> values);
    void push(double value);
    double next() override;
    int drawCount() const { return drawn_; }
    std::size_t remaining() const { return values_.size(); }

private:
    std::deque<double> values_;
    int drawn_ = 0;
};

// The program's shared source: a SeededRandom with the default seed unless replaced.
RandomSource& sharedRandom();

// Makes `source` the shared source (nullptr restores the built-in one); returns the previous one.
// The caller keeps ownership and must restore before `source` dies.
RandomSource* setSharedRandom(RandomSource* source);

// Replaces the shared source for the lifetime of the guard (for tests).
class SharedRandomOverride {
public:
    explicit SharedRandomOverride(RandomSource& source) : previous_(setSharedRandom(&source)) {}
    ~SharedRandomOverride() { setSharedRandom(previous_); }
    SharedRandomOverride(const SharedRandomOverride&) = delete;
    SharedRandomOverride& operator=(const SharedRandomOverride&) = delete;

private:
    RandomSource* previous_;
};

} // namespace burgolan
