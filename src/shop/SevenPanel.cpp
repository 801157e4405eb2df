#include "src/shop/SevenPanel.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void SevenPanel::GetSevenInfo() {
    NotBuilt("SevenPanel.GetSevenInfo");
    SendAwaitingUnread<26020>(16020);
}

} // namespace Devozaz
