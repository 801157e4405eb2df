#pragma once
// MagicBoxManager: what the main screen needs of the magic box: the VIP level from which it shows.
#include <cstdint>
#include <optional>

namespace Devozaz {

class MagicBoxManager {
public:
    // The first value of constant row 81, read once (0 when the row is missing or not a number).
    static int32_t CanWatchVipLevel();
    // Forgets the cached level (a new table version).
    static void Reset() { cached.reset(); }

private:
    static inline std::optional<int32_t> cached;
};

} // namespace Devozaz
