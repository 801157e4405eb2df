/*
 * Answers the formation window's entry points by reporting each call through NotBuilt; beyond
 * that, ButtonOpen stores the battle kind and GetInfo sends a request.
 */
#include "src/battle_view/GameUIFightChange.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

// Without the formation window it is never shown.
bool GameUIFightChange::IsShow() {
    NotBuilt("GameUIFightChange.IsShow");
    return false;
}

void GameUIFightChange::ButtonOpen(BattleType t, const std::vector<int32_t>&, CallBack, eng::Objs) {
    NotBuilt("GameUIFightChange.ButtonOpen");
    type = static_cast<int32_t>(t);
}

void GameUIFightChange::ButtonClose() { NotBuilt("GameUIFightChange.ButtonClose"); }

void GameUIFightChange::PeoplePassTempHide(int32_t) { NotBuilt("GameUIFightChange.PeoplePassTempHide"); }

void GameUIFightChange::ChangeSite(int32_t) { NotBuilt("GameUIFightChange.ChangeSite"); }

void GameUIFightChange::GetInfo() {
    NotBuilt("GameUIFightChange.GetInfo");
    // Sends 10103 and names 20103 as the reply to await, with no window needed.
    SendAwaitingUnread<20103>(10103);
}

} // namespace Devozaz
