#pragma once
// The tower window: a stand-in until the tower is built. Its state reply is read already: the
// player record holds the floors, the resets used and a running sweep, which the tower quest and
// the battle result read.
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

class GameUITower {
public:
    static constexpr int16_t SM_TOWER_INFO = 22400;

    // Sends request id (12400 asks for the state) with an empty body, awaiting the state reply.
    static void GetInfo(int32_t id);
    // The tower state reply; a reply that does not read whole changes nothing.
    static void Net22400_CallBack(const eng::Objs& args);
    // Rebuilds the window from the tower state.
    static void Init();
    static void ButtonOpen();
    // The window plays its climb animation the next time it initialises, then clears this.
    static inline bool isShowAnimator = false;
};

} // namespace Devozaz
