#include "src/battle_view/GameUIBattleResult.h"

#include "src/app/NotBuilt.h"
#include "src/battle/BattleManager.h"

#include "engine/core/GameObject.h"

namespace Devozaz {

void GameUIBattleResult::Start() {
    if (BattleManager* bm = BattleManager::instance())
        bm->AddEvent(BattleManager::EVENT_BATTLERESULT, eng::Handler(this, &GameUIBattleResult::Init));
}

void GameUIBattleResult::OnDestroy() {
    if (BattleManager* bm = BattleManager::existing())
        bm->RemoveEvent(BattleManager::EVENT_BATTLERESULT, eng::Handler(this, &GameUIBattleResult::Init));
}

void GameUIBattleResult::Init(const eng::Objs&) {
    NotBuilt("GameUIBattleResult.Init");
    BattleManager::BattleEnd();
}

void GameUIBattleResult::Ensure(eng::GameObject& battle) {
    if (!battle.FindChild(ObjectName))
        eng::GameObject::Create(ObjectName, battle.Self())->AddComponent<GameUIBattleResult>();
}

} // namespace Devozaz
