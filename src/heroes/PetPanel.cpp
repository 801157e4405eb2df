#include "src/heroes/PetPanel.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void PetPanel::GetInfo() {
    NotBuilt("PetPanel.GetInfo");
    SendAwaitingUnread<20300>(10300);
}

void PetPanel::ButtonOpen() { NotBuilt("PetPanel.ButtonOpen"); }

} // namespace Devozaz
