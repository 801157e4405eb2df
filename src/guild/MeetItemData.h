#pragma once
// The guild list's entries and the lines of a guild's activity log.
#include <cstdint>
#include <string>

namespace Devozaz {

// One guild of the guild list; the list reply carries neither the notice nor the building levels.
struct MeetItemData {
    int32_t id = 0;
    std::string name;
    int32_t level = 0;
    int32_t peopleCount = 0;
    std::string XuanYan; // the declaration
    std::string GongGao; // the notice
    int32_t shopLevel = 0;
    int32_t petLevel = 0;
    int32_t taskLevel = 0;
    int32_t playerID = 0; // the leader
    std::string playerName;
    int32_t playerLevel = 0;
    int32_t playerTemplateId = 0;
    int32_t playerStar = 0;
    int32_t awakeCount = 0;
    bool isJoin = false; // the player has applied to it
};

// One line of the activity log: its finished, coloured text and its time (milliseconds since 1970).
struct MeetDynamicItemVO {
    std::string desc;
    int64_t time = 0;
};

} // namespace Devozaz
