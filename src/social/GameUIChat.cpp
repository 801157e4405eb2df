#include "src/social/GameUIChat.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIChat::ButtonOpen() { NotBuilt("GameUIChat.ButtonOpen"); }

} // namespace Devozaz
