#pragma once
// The top arena window: a stand-in until the arena is built. Its state reply is read into the
// fields the main screen's top arena event decides from; the window itself never shows.
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

class TopArenaPanel {
public:
    static constexpr int16_t CM_RANKGAME_INFO = 18600;
    static constexpr int16_t SM_RANKGAME_INFO = 28600;

    // Stores open (whether the reply is to open the window) and asks for the state.
    static void AskInfo(int32_t open);
    // The state reply; a reply that does not read whole changes nothing.
    static void RefreshInfo(const eng::Objs& args);
    // The state the last reply left: stage (0 closed, 1 ranked, 2 knock-out), challenges left in
    // the ranked stage; the knock-out's phase, its pairs, the pairs bet on and the player's place.
    static inline bool iOpen = true;
    static inline int32_t nowState = 0;
    static inline int32_t fightNum = 0;
    static inline int32_t weedState = 0;
    static inline int32_t allTeamCount = 0; // teams of allTeam
    static inline float voteNum = 0;
    static inline bool isJoin = false;
    static void ButtonOpen();
};

} // namespace Devozaz
