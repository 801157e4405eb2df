#pragma once
// MeetManager: the guild's service object: building names, level-up costs and texts, the task
// refresh price, the quit type and the flags that carry a pending jump into the guild hall (the
// hall opens the pet panel, the island fight or the sea move when its flag is set).
#include <cstdint>
#include <string>

#include "src/app/DevozazToolsTypes.h"

namespace Devozaz {

class MeetManager {
public:
    // Building kinds.
    static constexpr int32_t MEET_TYPE_BUILDING = 1;
    static constexpr int32_t MEET_TYPE_SHOP = 2;
    static constexpr int32_t MEET_TYPE_TASK = 3;
    static constexpr int32_t MEET_TYPE_PET = 4;

    // The last guild task request, telling what a task reply answers.
    static inline MeetIni::TaskType taskType = MeetIni::TaskType::Info;
    static inline bool PetFight = false;
    static inline bool IslandFight = false;
    static inline bool SeaMove = false;
    // Applications wait for a member whose post may decide them.
    static inline bool RedPoint = false;
    // The notice or declaration being sent, applied once the server accepts it.
    static inline std::string tmpStr;

    // Every building's highest level: one per row of the guild table.
    static void Init();
    // A post's description text; "null" for another value.
    static std::string GetJobDesc(int32_t job);
    // A building kind's name; empty for another kind.
    static std::string GetStringByType(int32_t type);
    // What the building's next level brings; empty at the highest level or for another kind.
    static std::string meetLevelInfo(int32_t type);
    // The price of the next guild task refresh after count refreshes (the last price repeats).
    static int32_t FlushNeedMoney(int32_t count);
    // Disband for a leader alone, otherwise leave; unchanged while the player is no member.
    static void UpdateExitBtnType();

    // The highest level of every building: one per row of the guild table.
    static int32_t MaxLevel();
    // The role's guild's level of that building kind; 0 for another kind or without player data.
    static int32_t BuildingLevel(int32_t type);
    // The guild funds a level-up of that building costs from its current level: 0 at the highest
    // level and for a kind outside 1 to 4.
    static int32_t LevelUpPay(int32_t type);
};

} // namespace Devozaz
