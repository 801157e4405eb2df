#include "src/arena/GameUITower.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void GameUITower::GetInfo(int32_t id) {
    NotBuilt("GameUITower.GetInfo");
    SendAwaitingUnread<22400>(static_cast<int16_t>(id));
}

void GameUITower::ButtonOpen() { NotBuilt("GameUITower.ButtonOpen"); }

} // namespace Devozaz
