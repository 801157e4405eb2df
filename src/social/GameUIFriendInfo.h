#pragma once
// GameUIFriendInfo: another player's information window; a stand-in until it is built.
#include <cstdint>

namespace Devozaz {

class GameUIFriendInfo {
public:
    static void ButtonOpen(int32_t id);
    // The id last asked for, or 0.
    static inline int32_t lastOpened = 0;
};

} // namespace Devozaz
