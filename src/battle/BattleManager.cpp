#include "src/battle/BattleManager.h"

#include "engine/core/Log.h"
#include "src/app/GameControl.h"
#include "src/app/NotBuilt.h"

namespace Devozaz {

void BattleManager::ClearMod() { NotBuilt("BattleManager.ClearMod"); }

void BattleManager::PrepareData() { NotBuilt("BattleManager.PrepareData"); }

void BattleManager::GoFight(int32_t, BattleType, int32_t, std::shared_ptr<ReceiveParse>) {
    NotBuilt("BattleManager.GoFight");
    eng::Log::Warning("the opening show battle is not available; the new role enters the main city");
    if (GameControl* gc = GameControl::instance()) gc->LoadScene(GameState::Main);
}

} // namespace Devozaz
