#pragma once
// The guild pet page: a stand-in until the guild is built.
#include "engine/core/Handler.h"

namespace Devozaz {

class MeetPet {
public:
    // Asks for the guild pet; call runs once its reply is read (not while this is a stand-in).
    static void GetInfo(const eng::Handler& call);
    // Starts a guild pet fight when today's count allows it.
    static void OnFightHandle();
};

} // namespace Devozaz
