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

// The guild's constants and enumerations: functions and posts as constant row 35 names them,
// the ids of the membership messages and the kinds the guild windows tell apart.
class MeetIni {
public:
    MeetIni() = delete;

    static constexpr int32_t PROTOCOL_TYPE_SEACH = 1;
    static constexpr int32_t LIST_TYPE_NORMAL = 2;
    static constexpr int32_t MAX_BYTE_COUNT = 50;
    static constexpr int32_t TYPE_EXIT_MEET = 0;
    static constexpr int32_t TYPE_KILL_MEET = 1;
    static constexpr int32_t MEET_GAP_COUNT = 8;
    static constexpr int32_t MEET_TYPE_BUILDING = 1;
    static constexpr int32_t MEET_TYPE_SHOP = 2;
    static constexpr int32_t MEET_TYPE_TASK = 3;
    static constexpr int32_t MEET_TYPE_PET = 4;
    static constexpr int32_t TASKITEM_RENDER_Q = 10004;

    static constexpr int16_t SM_SEND_13002_PROTOCOL = 13002;
    static constexpr int16_t SM_SEND_13003_PROTOCOL = 13003;
    static constexpr int16_t SM_SEND_14000_PROTOCOL = 14000;
    static constexpr int16_t SM_SEND_14001_PROTOCOL = 14001;
    static constexpr int16_t SM_SEND_14002_PROTOCOL = 14002;
    static constexpr int16_t SM_SEND_14003_PROTOCOL = 14003;
    static constexpr int16_t SM_SEND_14004_PROTOCOL = 14004;
    static constexpr int16_t SM_SEND_14005_PROTOCOL = 14005;
    static constexpr int16_t SM_SEND_14006_PROTOCOL = 14006;
    static constexpr int16_t SM_SEND_14007_PROTOCOL = 14007;
    static constexpr int16_t SM_SEND_14008_PROTOCOL = 14008;
    static constexpr int16_t SM_SEND_14009_PROTOCOL = 14009;
    static constexpr int16_t SM_SEND_14010_PROTOCOL = 14010;
    static constexpr int16_t SM_SEND_14011_PROTOCOL = 14011;
    static constexpr int16_t SM_SEND_14012_PROTOCOL = 14012;
    static constexpr int16_t SM_SEND_14013_PROTOCOL = 14013;
    static constexpr int16_t SM_SEND_14020_PROTOCOL = 14020;
    static constexpr int16_t SM_SEND_14021_PROTOCOL = 14021;
    static constexpr int16_t SM_SEND_14022_PROTOCOL = 14022;
    static constexpr int16_t SM_SEND_14030_PROTOCOL = 14030;
    static constexpr int16_t SM_SEND_14031_PROTOCOL = 14031;
    static constexpr int16_t SM_SEND_14032_PROTOCOL = 14032;
    static constexpr int16_t SM_SEND_14033_PROTOCOL = 14033;
    static constexpr int16_t SM_SEND_14034_PROTOCOL = 14034;
    static constexpr int16_t SM_SEND_14501_PROTOCOL = 14501;
    static constexpr int16_t SM_REC_24000_PROTOCOL = 24000;
    static constexpr int16_t SM_REC_24003_PROTOCOL = 24003;
    static constexpr int16_t SM_REC_24004_PROTOCOL = 24004;
    static constexpr int16_t SM_REC_24007_PROTOCOL = 24007;
    static constexpr int16_t SM_REC_24008_PROTOCOL = 24008;
    static constexpr int16_t SM_REC_24012_PROTOCOL = 24012;
    static constexpr int16_t SM_REC_24013_PROTOCOL = 24013;
    static constexpr int16_t SM_REC_24020_PROTOCOL = 24020;
    static constexpr int16_t SM_REC_24021_PROTOCOL = 24021;
    static constexpr int16_t SM_REC_24030_PROTOCOL = 24030;
    static constexpr int16_t SM_REC_24031_PROTOCOL = 24031;
    static constexpr int16_t SM_REC_30001_PROTOCOL = 30001;

    static constexpr const char* EVENT_CHANGE_SINGER_PLAYER = "changeSingerPlayer";
    static constexpr const char* EVENT_DEL_PLAYER = "delPlayerEvent";

    // The guild hall's characters.
    static constexpr int32_t AVATAR_NPC_HELP = 1018;
    static constexpr int32_t AVATAR_NPC_BUSINESS = 1019;
    static constexpr int32_t AVATAR_NPC_SOLDIER = 1020;
    static constexpr int32_t AVATAR_NPC_PET = 1021;
    static constexpr int32_t AVATAR_NPC_EFFIGY = 1022;
    static constexpr int32_t AVATAR_NPC_TASK = 1023;

    enum class WatchType : int32_t {
        Null = 0,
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

    // The first int of request 14004.
    enum class ClientActionType : int32_t {
        NULL_ = 0, // NULL in the message catalogue; the macro takes the plain name
        ConvertBoss = 1,
        LevelUpJob = 2,
        SubLowJob = 3,
        CheckApply_OK = 4,
        CheckApply_NO = 5,
        ModShow = 6,
        ModNotice = 7,
        KillPlayer = 8,
        ExistMeet = 10,
    };

    enum class EnumMeetType : int32_t { Member = 0, Apply = 1, Dynamic = 2 };
    enum class ExistType : int32_t { ExistMeet = 1, KillMeet = 2 };
    // The byte of request 14002.
    enum class ApplyActionType : int32_t { NULL_ = -1, Exit = 0, Join = 1 };
    enum class WatchPlayerType : int32_t { Show = 0, AddPlayer = 1 };
    enum class WinType : int32_t { list = 1, manager = 2 };
    enum class PrayType : int32_t { Gold = 0, Money = 1, SuperMoney = 2 };
    enum class TaskType : int32_t { Info = 0, Refurbish = 1, Finish = 2, Commit = 3, InitData = 4, GetTask = 5 };
};

} // namespace Devozaz
