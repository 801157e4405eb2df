#include "src/guild/MeetPet.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void MeetPet::GetInfo(const eng::Handler&) {
    NotBuilt("MeetPet.GetInfo");
    SendAwaitingUnread<24020>(14020);
}

void MeetPet::OnFightHandle() { NotBuilt("MeetPet.OnFightHandle"); }

} // namespace Devozaz
