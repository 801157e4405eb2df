#include "src/items/GameUIStoneBox.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void GameUIStoneBox::GetInfo() {
    NotBuilt("GameUIStoneBox.GetInfo");
    SendAwaitingUnread<24100>(14100);
}

void GameUIStoneBox::RefreshMainRed() { NotBuilt("GameUIStoneBox.RefreshMainRed"); }

void GameUIStoneBox::ButtonOpen() { NotBuilt("GameUIStoneBox.ButtonOpen"); }

} // namespace Devozaz
