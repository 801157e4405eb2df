#pragma once
// A battle to test the rules on: the data model's fresh world (tables the test fills, the root
// object and its managers), a new battle in BattleManager, a trace attached and the battle's
// random source on the engine's generator until a test gives its draws.
#include "tests/data/DataFixture.h"

#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/BattleTrace.h"
#include "src/battle/FighterData.h"
#include "src/battle/SkillData.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace Devozaz::test {

class BattleTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        BattleManager::battleData = std::make_shared<BattleData>();
        BattleTrace::Attach(&trace);
        BattleRandom::UseEngine();
    }
    void TearDown() override {
        BattleTrace::Attach(nullptr);
        BattleRandom::UseEngine();
        DataTest::TearDown();
    }

    BattleData& Battle() { return *BattleManager::battleData; }

    // A fighter standing at site on one side, entered in the battle and in its side's list.
    std::shared_ptr<FighterData> Stand(int32_t site, bool we, float hp = 100, float hpMax = 100) {
        auto f = std::make_shared<FighterData>();
        f->site = site;
        f->we = we;
        f->fid = we ? site : 100 + site;
        f->hp = hp;
        f->hpMax = hpMax;
        Battle().AddFighter(f);
        (we ? Battle().hero : Battle().enemy).push_back(f);
        return f;
    }
    // Fighters at each of these sites of one side.
    void StandAt(std::initializer_list<int32_t> sites, bool we) {
        for (int32_t s : sites)
            Stand(s, we);
    }

    BattleTrace trace;
};

} // namespace Devozaz::test
