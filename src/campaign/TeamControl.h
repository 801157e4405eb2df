#pragma once
// The co-op team controller: a stand-in until the co-op teams are built. It does the least the
// formation window's co-op room needs: the team information 22050 makes the player's team and
// opens the room, and the team notices of 30000 (501 invitation, 502 joined, 503 left, 504 and
// 505 automatic matching started and ended) change the team and tell the room.
//
// 22050: int team id, int stage, byte matching on, then six slots, each a byte (1 taken) and,
// when taken, the member: short server id, int player id, string name, byte level, int hero
// template id, int fight power, byte leader, byte n and n ints of looks.
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

class ReceiveParse;

class TeamControl {
public:
    static constexpr int16_t SM_TEAM_INFO = 22050;

    // Listens for the whole run (with the keep-on-reconnect flag).
    static void InitNetWork();
    // Joins the team an invitation named.
    static void Join(int32_t teamID);
    static void Net22050_CallBack(const eng::Objs&);
    static void Net30000_CallBack(const eng::Objs&);
};

} // namespace Devozaz
