#pragma once
// The top arena window: a stand-in until the arena is built.
#include <cstdint>

namespace Devozaz {

class TopArenaPanel {
public:
    static void AskInfo(int32_t open);
    // The state the top arena's information left; nothing sets it while the arena is not built.
    static inline int32_t nowState = 0;
    static inline int32_t fightNum = 0;
    static inline int32_t weedState = 0;
    static inline int32_t allTeamCount = 0; // teams of allTeam
    static inline float voteNum = 0;
    static inline bool isJoin = false;
};

} // namespace Devozaz
