#pragma once
// The guild pet page: a stand-in until the guild is built. It reads the pet info reply into the
// role's guild record (the pet's level, today's damage per member, the guild's damage figure),
// which the quests and the guild battle's result read.
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

class MeetPet {
public:
    static constexpr int16_t SM_SEND_14020_PROTOCOL = 14020;
    static constexpr int16_t SM_REC_24020_PROTOCOL = 24020;

    // Asks for the guild pet (14020, reply 24020); call (may be empty) runs once the reply is read.
    static void GetInfo(const eng::Handler& call);
    static void Net24020_CallBack(const eng::Objs& objs);
    // Starts a guild pet fight when today's count allows it.
    static void OnFightHandle();

    static inline eng::Handler CallBackGetInfo;
};

} // namespace Devozaz
