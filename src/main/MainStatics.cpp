#include "src/main/MainStatics.h"

#include "src/main/city/InputControl.h"
#include "src/main/FunctionPanel.h"
#include "src/main/PhyManager.h"
#include "src/main/city/PlayerManager.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/main/stamina/GameUIPhysical.h"

namespace Devozaz {

// Main::Npc, PlayerManager::_instance and the windows' `_instance` read null once the world is
// reset.
void ResetMainStatics() {
    InputControl::instance = nullptr;
    PlayerManager::ResetWayPoint();
    PhyManager::PhyTime = PhyManager::EnergyTime = 0;
    GameUIPhysical::lastOpened = -1;
    FunctionPanel::fid = 0;
    GameUIMain::lastBattleType = BattleReturnType::BattleDefault;
    MessageJumpPanel::awardList.clear();
    MessageJumpPanel::isAdd.clear();
}

} // namespace Devozaz
