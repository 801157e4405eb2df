#include "src/campaign/GameUIFarFight.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

GameUIFarFight* GameUIFarFight::instance() {
    NotBuilt("GameUIFarFight.instance");
    return nullptr;
}

void GameUIFarFight::BattleRefresh() { NotBuilt("GameUIFarFight.BattleRefresh"); }

void GameUIFarFight::ButtonOpen() { NotBuilt("GameUIFarFight.ButtonOpen"); }

} // namespace Devozaz
