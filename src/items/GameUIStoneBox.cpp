#include "src/items/GameUIStoneBox.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void GameUIStoneBox::GetInfo() {
    NotBuilt("GameUIStoneBox.GetInfo");
    SendAwaitingUnread<24100>(14100);
}

} // namespace Devozaz
