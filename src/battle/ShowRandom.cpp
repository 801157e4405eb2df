/*
 * Draws from one process-wide Mersenne Twister through Next, which counts each draw, so that the
 * same seed repeats the same sequence.
 */
#include "src/battle/ShowRandom.h"

#include <random>

namespace Devozaz {
namespace {

struct Source {
    std::mt19937 engine{ShowRandom::StartSeed};
    uint64_t count = 0;
};

Source& State() {
    static Source s;
    return s;
}

uint32_t Next() {
    Source& s = State();
    ++s.count;
    return static_cast<uint32_t>(s.engine());
}

} // namespace

void ShowRandom::Seed(uint32_t seed) {
    State().engine.seed(seed);
    State().count = 0;
}

uint64_t ShowRandom::Count() { return State().count; }

int32_t ShowRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    // An empty range returns without drawing, so Count does not move.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened to 64 bits because the full int32_t range spans 4294967295.
    const auto span = static_cast<uint64_t>(int64_t(maxExclusive) - int64_t(minInclusive));
    return static_cast<int32_t>(int64_t(minInclusive) + int64_t(Next() % span));
}

float ShowRandom::Range(float min, float max) {
    // The top 24 bits over 2^24 - 1 reach both 0 and 1.
    const float t = static_cast<float>(Next() >> 8) / 16777215.0f;
    return min + (max - min) * t;
}

} // namespace Devozaz
