#pragma once
// The one shared, seedable generator. Results depend only on the seed (no std distributions,
// whose output differs between standard libraries).
#include <cstdint>

namespace eng {

class Random {
public:
    static void Seed(uint32_t seed);
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Uniform in [0, 1). Inline: a battle draws a few hundred times.
    static float Value() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    // Next raw 32 bits.
    static uint32_t Next();
};

} // namespace eng
