#pragma once
// The guild pet page: a stand-in until the guild is built. It reads the pet info reply into the
// role's guild record (the pet's level, today's damage per member, the guild's damage figure),
// which the quests and the guild battle's result read.
#include <cstdint>
#include <vector>

#include "engine/core/Handler.h"

namespace Devozaz {

class MeetPet {
public:
    static constexpr int16_t SM_SEND_14020_PROTOCOL = 14020;
    static constexpr int16_t SM_REC_24020_PROTOCOL = 24020;
    static constexpr int16_t SM_SEND_14022_PROTOCOL = 14022;
    static constexpr int16_t SM_REC_24021_PROTOCOL = 24021;
    // constantTemplate rows: fights a member may make a day; the daily start of the fights.
    static constexpr int32_t EveryDayRow = 96;
    static constexpr int32_t FightStartRow = 134;

    // Asks for the guild pet (14020, reply 24020); call (may be empty) runs once the reply is read.
    static void GetInfo(const eng::Handler& call);
    static void Net24020_CallBack(const eng::Objs& objs);
    // Starts a guild pet fight: a tip when today's fights are used up or the pet cannot be fought
    // now, else the formation window with the normal line-up.
    static void OnFightHandle();
    // The line-up chosen: kept as the normal line-up and sent as the fight request (14022).
    static void FightChange_CallBack(const std::vector<int32_t>& newList);

    static inline eng::Handler CallBackGetInfo;
};

} // namespace Devozaz
