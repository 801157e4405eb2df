#include "src/social/GameUIInviteFriend.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIInviteFriend::ButtonOpen() { NotBuilt("GameUIInviteFriend.ButtonOpen"); }

} // namespace Devozaz
