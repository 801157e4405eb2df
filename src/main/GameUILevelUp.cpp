#include "src/main/GameUILevelUp.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUILevelUp::ButtonOpen() { NotBuilt("GameUILevelUp.ButtonOpen"); }

bool GameUILevelUp::IsShowing() { return false; }

} // namespace Devozaz
