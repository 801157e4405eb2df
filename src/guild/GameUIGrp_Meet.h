#pragma once
// The guild window: the guild info and applicant exchange; the window itself is a stand-in until
// the guild is built.
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

class GameUIGrp_Meet {
public:
    static constexpr int16_t SM_SEND_14003_PROTOCOL = 14003;
    static constexpr int16_t SM_SEND_14009_PROTOCOL = 14009;
    static constexpr int16_t SM_REC_24003_PROTOCOL = 24003;
    static constexpr int16_t SM_REC_24004_PROTOCOL = 24004;

    // Asks for the role's guild (14003, reply 24003); call, replacing any earlier one, runs once
    // when a reply has been read, with (wait, members, guild id), then is forgotten.
    static void GetMeetInfo(const eng::Handler& call);
    // The guild info: the role's guild record and its members, or the wait before joining one.
    static void Net24003_CallBack(const eng::Objs& objs);
    // Asks for the guild's pending applications (14009, reply 24004) when the role is a member
    // whose post may decide them; otherwise nothing.
    static void CallBack_GetData(const eng::Objs& objs);
    // The applicants: replaces the guild's applicant list and recomputes the red dot.
    static void Net24004_CallBack(const eng::Objs& objs);
    // The application red dot follows the applicant list.
    static void UpdateRedPoint();
    // The role is one of the guild's members and its post may raise the guild's buildings.
    static bool GetCanLevelUpBuilding();
    // Opens the guild window (for a member it goes on to the guild hall).
    static void ButtonOpen();

    static inline eng::Handler callBack_getInfo;
};

} // namespace Devozaz
