#include "src/campaign/GameUIChoosePass.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void GameUIChoosePass::GetInfo() {
    NotBuilt("GameUIChoosePass.GetInfo");
    SendAwaitingUnread<22000>(12000);
    SendPackage p(12030);
    p.addInt(0);
    SendAwaitingUnread<22030>(p);
}

} // namespace Devozaz
