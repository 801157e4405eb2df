#pragma once
// MagicBoxManager: what the main screen needs of the magic box: the VIP level from which it shows.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace Devozaz {

class MagicBoxManager {
public:
    // The first value of constant row 81, read once (0 when the row is missing or not a number).
    static int32_t CanWatchVipLevel();
    // The six slot positions of the magic box (local, by slot number) and its centre.
    static constexpr std::array<eng::Vec3, 6> posList = {eng::Vec3{207.2f, 101.4f, 0}, eng::Vec3{1.2f, 56.7f, 0},
                                                         eng::Vec3{1.2f, -118.6f, 0}, eng::Vec3{213.7f, -170.6f, 0},
                                                         eng::Vec3{417.2f, -129.5f, 0}, eng::Vec3{417.2f, 65.5f, 0}};
    static constexpr eng::Vec3 center{207.2f, -40.8f, 0};

    // Forgets the cached level (a new table version).
    static void Reset() { cached.reset(); }

private:
    static inline std::optional<int32_t> cached;
};

} // namespace Devozaz
