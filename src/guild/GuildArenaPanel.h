#pragma once
// GuildArenaPanel: the guild arena window; a stand-in until the guild is built. It reads the
// arena's state reply: the player's horns, the guild's state in the contest and its schedule.
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

class GuildArenaPanel {
public:
    static constexpr int16_t CM_WORKDGUILD_INFO = 18700;
    static constexpr int16_t SM_WORKDGUILD_INFO = 28700;

    static void ButtonOpen();
    // Asks for the arena's state (18700, reply 28700).
    static void AskInfo();
    static void RefreshInfo(const eng::Objs& objs);
    // The arena wants the player: the troops or battle phase runs while the guild is in it, or
    // the sign-up runs while the guild has not signed up.
    static bool CanShowRed();

    // 0 no contest, 1 signed up, 2 troops, 3 battle: as the last 28700 gave it.
    static inline uint8_t nowState = 0;
    static inline int32_t chooseType = 0; // the match type signed up for, in state 1
};

} // namespace Devozaz
