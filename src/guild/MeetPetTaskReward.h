#pragma once
// MeetPetTaskReward: the guild hall's view of the guild-pet task rewards; a stand-in until the
// guild is built. It counts its refreshes.
#include <cstdint>

namespace Devozaz {

class MeetPetTaskReward {
public:
    // Shows the rewards of the guild-pet tasks as the quests now stand.
    static void Refresh();

    static inline int32_t refreshCalls = 0;
};

} // namespace Devozaz
