#include "core/random_source.h"

#include <stdexcept>

namespace burgolan {

RandomSource::~RandomSource() = default;

SeededRandom::SeededRandom(std::uint64_t seed) : engine_(seed) {}

double SeededRandom::next()
{
    // 53 random bits scaled by 2^-53: exact in a double and never 1. (generate_canonical may
    // return 1.0 on some standard libraries.)
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

ScriptedRandom::ScriptedRandom(std::initializer_list<double> values)
{
    for (double v : values)
        push(v);
}

void ScriptedRandom::push(double value)
{
    if (!(value >= 0.0 && value < 1.0))
        throw std::invalid_argument("scripted random value outside [0, 1)");
    values_.push_back(value);
}

double ScriptedRandom::next()
{
    if (values_.empty())
        throw std::logic_error("scripted random source has no values left");
    const double v = values_.front();
    values_.pop_front();
    ++drawn_;
    return v;
}

namespace {

RandomSource*& currentShared()
{
    static RandomSource* current = nullptr;
    return current;
}

RandomSource& builtIn()
{
    static SeededRandom source;
    return source;
}

} // namespace

RandomSource& sharedRandom()
{
    RandomSource* current = currentShared();
    return current ? *current : builtIn();
}

RandomSource* setSharedRandom(RandomSource* source)
{
    RandomSource* previous = currentShared();
    currentShared() = source;
    return previous;
}

} // namespace burgolan
