#pragma once
// The co-op team controller: it creates and joins co-op teams, and keeps the player's team as the
// server describes it: the team information 22050 makes the player's team and opens the room, and
// the team notices of 30000 (501 invitation, 502 joined, 503 left, 504 and 505 automatic matching
// started and ended) change the team and tell the room.
//
// 22050: int team id, int stage, byte matching (1 on), int leader id, byte n, then n members:
// short server id, int player id, string name, byte position (1 to 6), byte level, int role
// template id, int fight power, byte k and k ints of looks.
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

class ReceiveParse;

class TeamControl {
public:
    static constexpr int16_t CM_TEAM_CREATE = 12100;
    static constexpr int16_t CM_TEAM_RESPONSE_JOIN = 12102;
    static constexpr int16_t SM_TEAM_INFO = 22050;
    static constexpr int16_t SM_TEAM_CREATE_BACK = 22054;

    // Listens for the whole run (with the keep-on-reconnect flag).
    static void InitNetWork();
    // Asks to create a team for the co-op stage; the team arrives as 22050.
    static void Create(int32_t passID);
    static void CreateRoomBack(const eng::Objs&);
    // Joins the team an invitation named.
    static void Join(int32_t teamID);
    static void Net22050_CallBack(const eng::Objs&);
    static void Net30000_CallBack(const eng::Objs&);
};

} // namespace Devozaz
