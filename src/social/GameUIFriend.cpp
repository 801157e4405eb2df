#include "src/social/GameUIFriend.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void GameUIFriend::GetInfo() {
    NotBuilt("GameUIFriend.GetInfo");
    SendPackage friends(14500);
    friends.addByte(0);
    SendAwaitingUnread<24500>(friends);
    SendPackage own(14500);
    own.addByte(1);
    SendAwaitingUnread<24501>(own);
}

void GameUIFriend::ButtonOpen() { NotBuilt("GameUIFriend.ButtonOpen"); }

} // namespace Devozaz
