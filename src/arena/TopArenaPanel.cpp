#include "src/arena/TopArenaPanel.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void TopArenaPanel::AskInfo(int32_t) {
    NotBuilt("TopArenaPanel.AskInfo");
    SendAwaitingUnread<28600>(18600);
}

void TopArenaPanel::ButtonOpen() { NotBuilt("TopArenaPanel.ButtonOpen"); }

} // namespace Devozaz
