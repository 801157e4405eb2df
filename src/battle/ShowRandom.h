#pragma once
// The presentation's own random source: what only changes the look of a battle (the camera
// alternative, the shake offsets, the drops' flight times) draws from here, so that it never moves
// the draws of the battle's rules, which a headless run and the server's check replay.
#include <cstdint>

namespace Devozaz {

class ShowRandom {
public:
    // The seed the source starts the process with.
    static constexpr uint32_t StartSeed = 20190u;

    static void Seed(uint32_t seed);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Draws made since the last Seed (tests see that a look was drawn here).
    static uint64_t Count();
};

} // namespace Devozaz
