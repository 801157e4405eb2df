#include "src/social/GameUIFriend.h"

#include <memory>

#include "engine/core/Log.h"
#include "src/app/NotBuilt.h"
#include "src/main/hud/GameUIMain.h"
#include "src/social/ChatManger.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/FriendControl.h"

namespace Devozaz {

void GameUIFriend::GetInfo() {
    FriendControl::GetFriendList();
    SendPackage p(FriendControl::CM_FRIEND_LIST);
    p.addByte(1);
    p.Send(FriendControl::SM_FRIEND_COMMON_LIST, eng::Handler(&GameUIFriend::Net24501_CallBack), true);
}

void GameUIFriend::Net24501_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(FriendControl::SM_FRIEND_COMMON_LIST, eng::Handler(&GameUIFriend::Net24501_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    // The zero tail would read as "nothing waiting".
    if (rp->BodyRemaining() < 1) {
        eng::Log::Error("friend request flag refused: the reply has no body");
        return;
    }
    if (rp->getByte() != 0)
        if (ChatManger* chat = ChatManger::instance.get()) chat->isRequestRed = true;
    GameUIMain::FriendTip();
}

// The tabs' dots and the energy flag are the window's; the main screen's dot is refreshed.
void GameUIFriend::RefreshRed() { GameUIMain::FriendTip(); }

void GameUIFriend::RefreshList() { RefreshRed(); }

void GameUIFriend::ButtonOpen() { NotBuilt("GameUIFriend.ButtonOpen"); }

void GameUIFriend::ButtonOpen(int32_t) { NotBuilt("GameUIFriend.ButtonOpen(id)"); }

} // namespace Devozaz
