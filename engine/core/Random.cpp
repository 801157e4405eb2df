#include "engine/core/Random.h"

#include <random>

namespace eng {
namespace {

// mt19937's output sequence is fixed by the standard, so a seed gives the same numbers everywhere.
std::mt19937& Engine() {
    static std::mt19937 engine(5489u);
    return engine;
}

} // namespace

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

uint32_t Random::Next() { return static_cast<uint32_t>(Engine()()); }

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    uint64_t span = static_cast<uint64_t>(int64_t(maxExclusive) - int64_t(minInclusive));
    // Reject the top partial block so every value is equally likely.
    uint64_t limit = (uint64_t(1) << 32) / span * span;
    uint64_t r;
    do
        r = Next();
    while (r >= limit);
    return static_cast<int32_t>(int64_t(minInclusive) + int64_t(r % span));
}

float Random::Range(float min, float max) {
    float t = static_cast<float>(Next() >> 8) / 16777215.0f;
    return min + (max - min) * t;
}


} // namespace eng
