/*
 * Logs the player out by leave message, disconnect and scene change, in that order.
 */
#include "src/main/SetPanel.h"

#include "src/app/GameControl.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

void SetPanel::LogoutCallBack() {
    // Goes first, while the connection is still up.
    SendPackage(CM_LEAVE_WORLD).Send();
    if (NetWorkManager* net = NetWorkManager::instance()) net->DisConnect(NetWorkManager::DisConnectSilent);
    if (GameControl* gc = GameControl::instance()) gc->LoadScene(GameState::Login);
}

} // namespace Devozaz
