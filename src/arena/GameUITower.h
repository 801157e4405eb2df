#pragma once
// The tower window: a stand-in until the tower is built.
#include <cstdint>

namespace Devozaz {

class GameUITower {
public:
    // Asks for the tower's state with the request id given.
    static void GetInfo(int32_t id);
    static void ButtonOpen();
    // The window plays its climb animation the next time it initialises, then clears this.
    static inline bool isShowAnimator = false;
};

} // namespace Devozaz
