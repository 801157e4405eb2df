// The preparation the loading scene runs for a battle, and the way back when it is over.
#include "src/battle/BattleManager.h"

#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/battle/Battle.h"
#include "src/battle/BattleData.h"
#include "src/battle_view/show/BattleShow.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/TableRead.h"
#include "src/net/SendPackage.h"

#include "engine/core/Log.h"

#include <string>

namespace Devozaz {

void BattleManager::PrepareData() {
    if (!instance() || !battleData)
        return;
    try {
        PrepareKind();
    } catch (const TableDataError& e) {
        // Tables that do not fit together refuse the battle: nothing is loaded and the game goes
        // back to where it came from.
        eng::Log::Error(std::string("the battle cannot start: ") + e.what());
        battleData->levelName.clear();
        BattleEnd();
        return;
    }
    RegisterLevelScene(battleData->levelName);
}

void BattleManager::BattleEnd() {
    GameControl* gc = GameControl::instance();
    if (!gc)
        return;
    const bool show = battleData && battleData->battleType == BattleType::Show;
    if (show) {
        SendPackage log(PlayerDataManager::CM_POINT_LOG);
        log.addInt(2001);
        log.Send();
        if (BattleShow* script = battleData->battleShow.Get())
            eng::Object::Destroy(script);
        battleData->battleShow = {};
    }
    gc->LoadScene(show ? GameState::Main : GameData::gameLastState);
}

} // namespace Devozaz
