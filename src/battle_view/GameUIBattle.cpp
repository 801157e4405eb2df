/*
 * Passes the battle HUD's set-up call to NotBuilt by name.
 */
#include "src/battle_view/GameUIBattle.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIBattle::Init() { NotBuilt("GameUIBattle.Init"); }

} // namespace Devozaz
