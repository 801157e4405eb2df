#include "src/battle/BattleManager.h"

#include "src/app/NotBuilt.h"
#include "src/battle/BattleData.h"

namespace Devozaz {

void BattleManager::ClearMod() { NotBuilt("BattleManager.ClearMod"); }

void BattleManager::PrepareData() { NotBuilt("BattleManager.PrepareData"); }

} // namespace Devozaz
