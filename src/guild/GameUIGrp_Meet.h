#pragma once
// The guild window: a stand-in until the guild is built.
#include "engine/core/Handler.h"

namespace Devozaz {

class GameUIGrp_Meet {
public:
    // Asks for the role's guild; call runs once when the reply has arrived, then is forgotten.
    static void GetMeetInfo(const eng::Handler& call);
    // Asks for the guild's pending applications when the role's post may see them (no post may
    // while the guild is a stand-in).
    static void CallBack_GetData(const eng::Objs& objs);
    // Opens the guild window (for a member it goes on to the guild hall).
    static void ButtonOpen();
};

} // namespace Devozaz
