#include "src/battle/BattleStatics.h"

#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/BattleTrace.h"
#include "src/battle/ShowRandom.h"

namespace Devozaz {

// Left alone, as they hold nothing a later run could see: the memos of table values and of skill
// records (forgotten once the table store changes), the download lists a set-up already took
// (started again for another manager or a set that lost names), the kept blocks and scratch lists
// of the record pools, and the counters that mark name sets and download lists (never the same
// twice in a process, which a reset would break).
void ResetBattleStatics() {
    BattleManager::battleData.reset();
    BattleManager::boss.reset();
    BattleManager::buffControl.reset();
    BattleManager::battleSite = {};
    BattleManager::battleSpeed = 1.5f;
    BattleManager::battleMaxSpeed = BattleManager::battleAuto = false;
    BattleData::BattleMaxPower = 100;
    BattleData::BattleMaxTurn = 20;
    BattleData::BattleEndHp = 20;
    BattleData::BattleEndPower = 10;
    BattleData::BattleKillPower = 60;
    BattleTrace::Attach(nullptr);
    BattleRandom::UseEngine();
    ShowRandom::Seed(ShowRandom::StartSeed);
}

} // namespace Devozaz
