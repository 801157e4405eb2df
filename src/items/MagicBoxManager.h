#pragma once
// MagicBoxManager: the magic box's settings. The VIP level from which the main screen shows the
// box, the level a draw needs and the diamond price of a draw are the three values of constant row
// 81, read on first use and kept for the run; the six reward slots and the box centre are fixed.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace Devozaz {

class MagicBoxManager {
public:
    static MagicBoxManager& instance();
    // Value [0]: the watch level (0 when the row is missing or not a number).
    static int32_t CanWatchVipLevel();
    // Value [1]: the level a draw needs.
    static int32_t CanUseVipLevel();
    // Value [2]: the diamond price of one draw.
    static int32_t UseMoney();
    // The six slot positions of the magic box (local, by slot number) and its centre.
    static constexpr std::array<eng::Vec3, 6> posList = {eng::Vec3{207.2f, 101.4f, 0}, eng::Vec3{1.2f, 56.7f, 0},
                                                         eng::Vec3{1.2f, -118.6f, 0}, eng::Vec3{213.7f, -170.6f, 0},
                                                         eng::Vec3{417.2f, -129.5f, 0}, eng::Vec3{417.2f, 65.5f, 0}};
    static constexpr eng::Vec3 center{207.2f, -40.8f, 0};

    // The values as read (the client's one reset forgets them).
    static inline int32_t _useMoney = 0;
    static inline bool moneyRead = false;
    static inline std::unique_ptr<MagicBoxManager> _instance;

private:
    void Read();
    int32_t _canWatchVipLevel = -1;
    int32_t _canUseLevel = -1;
};

} // namespace Devozaz
