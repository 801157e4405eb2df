#include "src/shop/PayPanel.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void PayPanel::GetVipInfo() {
    NotBuilt("PayPanel.GetVipInfo");
    SendAwaitingUnread<27200>(17200);
}

} // namespace Devozaz
