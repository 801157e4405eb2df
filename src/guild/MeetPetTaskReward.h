#pragma once
// MeetPetTaskReward: the guild hall's view of the guild-pet task rewards. The view is a stand-in
// until the guild is built; it keeps which tab has a reward ready and counts its refreshes.
#include <cstdint>

namespace Devozaz {

class MeetPetTaskReward {
public:
    // Recomputes from the quest table whether a kill or a damage quest of the guild pet waits to
    // be claimed.
    static void Refresh();

    static inline bool killRed = false;
    static inline bool hitRed = false;
    static inline int32_t refreshCalls = 0;
};

} // namespace Devozaz
