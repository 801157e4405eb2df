#include "src/social/GameUIFriendInfo.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIFriendInfo::ButtonOpen(int32_t id) {
    NotBuilt("GameUIFriendInfo.ButtonOpen");
    lastOpened = id;
}

} // namespace Devozaz
