#include "src/heroes/PetPanel.h"

#include "src/app/NotBuilt.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void PetPanel::GetInfo() {
    NotBuilt("PetPanel.GetInfo");
    SendAwaitingUnread<20300>(10300);
}

void PetPanel::ButtonOpen() { NotBuilt("PetPanel.ButtonOpen"); }

void PetPanel::ButtonClose() {
    NotBuilt("PetPanel.ButtonClose");
    if (GameUIFightChange* w = GameUIFightChange::instance(); w && GameUIFightChange::IsShow()) w->ChangeRefresh();
}

} // namespace Devozaz
