#pragma once
// Records and enumerations that the helper belt's operations take and give.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/data/FeatureRecords.h"
#include "src/data/ItemData.h"
#include "src/net/AttributeType.h"

namespace Devozaz {

// One entry of a parsed drop bag: an item (template id and count in itemBase) or a resource.
struct DragItemVO {
    bool isItem = false;
    std::shared_ptr<ItemData> itemBase; // set when isItem
    int32_t type = 0;                   // a ResType number, when not isItem
    int32_t value = 0;                  // the resource amount
};

// One row of a star-up or upgrade preview.
struct StarUpDataBase {
    AttributeType attributeType = AttributeType::hp;
    int32_t starLv = 0;
    std::string name;
    std::string curValue;
    std::string nextValue;
};

// Guild functions and guild posts, as constant row 35 names them.
class MeetIni {
public:
    MeetIni() = delete;

    enum class WatchType : int32_t {
        Chat = 1,
        KillMeet = 2,
        ModShow = 3,
        ModNotice = 4,
        CheckApply = 5,
        LevelUpMeet = 6,
        CL_Watch = 7,
        CL_AddFriend = 8,
        CL_LevelUpJob = 9,
        CL_SubJog = 10,
        CL_ConvertBoss = 11,
    };

    // Higher posts have higher numbers.
    enum class MeetPlayerType : int32_t {
        Member = 1,
        Elites = 2,
        DeputyBoss = 3,
        Boss = 4,
    };
};

} // namespace Devozaz
