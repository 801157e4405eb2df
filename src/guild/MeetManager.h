#pragma once
// MeetManager: the guild's client state; a stand-in until the guild is built. The guild hall opens
// the pet panel, the island fight or the sea move when its flag is set.
#include <cstdint>

namespace Devozaz {

class MeetManager {
public:
    // Building kinds.
    static constexpr int32_t MEET_TYPE_BUILDING = 1;
    static constexpr int32_t MEET_TYPE_SHOP = 2;
    static constexpr int32_t MEET_TYPE_TASK = 3;
    static constexpr int32_t MEET_TYPE_PET = 4;

    static inline bool PetFight = false;
    static inline bool IslandFight = false;
    static inline bool SeaMove = false;
    // Applications wait for a member whose post may decide them.
    static inline bool RedPoint = false;

    // The highest level of every building: one per row of the guild table.
    static int32_t MaxLevel();
    // The role's guild's level of that building kind; 0 for another kind or without player data.
    static int32_t BuildingLevel(int32_t type);
    // The guild funds a level-up of that building costs from its current level: 0 at the highest
    // level and for a kind outside 1 to 4.
    static int32_t LevelUpPay(int32_t type);
};

} // namespace Devozaz
