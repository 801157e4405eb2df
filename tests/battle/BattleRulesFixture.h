#pragma once
// The battle rules on hand-made fighters: the battle fixture with fighters of just the attributes
// a case needs, skills and passives from rows the test loads, and the trace's draws as lines.
#include "tests/battle/BattleFixture.h"

#include "src/battle/BuffControl.h"
#include "src/battle/BuffData.h"
#include "src/battle/PassiveSkillData.h"
#include "src/battle/SkillValue.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Devozaz::test {

class BattleRulesTest : public BattleTest {
protected:
    using Fighter = std::shared_ptr<FighterData>;

    void SetUp() override {
        BattleTest::SetUp();
        manager = BattleManager::instance();
        ASSERT_NE(manager, nullptr);
        manager->Init(); // as the start-up does: the shared buff engine
        ASSERT_NE(BattleManager::buffControl, nullptr);
        battle = BattleManager::battleData;
        battle->battleType = BattleType::Normal;
    }

    // A fighter of the player's side for fid 1 to 6, else of the other side's first wave.
    Fighter Add(int32_t fid, AttrDic attrs = {}, float hp = 1000) {
        Fighter f = Stand(fid % 100, fid < 100, hp, hp);
        f->turn = 1;
        f->attrBase = std::move(attrs);
        return f;
    }

    // A skill of row id (a bare row is made when the test loaded none) with these numbers.
    std::shared_ptr<SkillData> Skill(SkillType type, int32_t hurt = 10000, float base = 0, int32_t id = 29001) {
        if (!XmlManager::GetRow(XmlType::skillTemplate, id, false))
            LoadTable(XmlType::skillTemplate, {{id, {{"icon", "s" + std::to_string(id)}}}});
        auto sd = std::make_shared<SkillData>(id, 1);
        sd->skillType = type;
        sd->hurt = hurt;
        sd->baseValue = base;
        return sd;
    }

    // A fighter of wave `wave` whose attack (skill 29001) strikes one enemy for `attack` and always
    // hits.
    Fighter Striker(int32_t fid, float speed, float attack, float hp, int32_t wave = 1) {
        Fighter f = Add(fid, {{AttributeType::speed, speed}, {AttributeType::attack, attack},
                              {AttributeType::hit, 10000}}, hp);
        f->turn = wave;
        auto sd = Skill(SkillType::Physics, 10000, 0, 29001);
        sd->targetType = SkillTargetType::Enemy;
        sd->targetRange = SkillTargetRange::One;
        sd->functionPart.endTime = 0.3f;
        f->attackData = sd;
        return f;
    }

    // A passive of fighter f from its loaded row, appended to f's passives.
    std::shared_ptr<PassiveSkillData> Passive(const Fighter& f, int32_t id) {
        auto p = std::make_shared<PassiveSkillData>(f.get(), id, 1);
        f->passiveData.push_back(p);
        return p;
    }

    BuffControl& Buffs() { return *BattleManager::buffControl; }

    static bool Carries(const Fighter& f, BuffType t) {
        return std::find(f->buffTypes.begin(), f->buffTypes.end(), t) != f->buffTypes.end();
    }

    // The trace's draws as "what fid>target id yes|no", in order.
    std::vector<std::string> Rolls() const {
        std::vector<std::string> out;
        for (const trace::Roll& r : trace.Of<trace::Roll>())
            out.push_back(std::string(RollWhatName(r.what)) + " " + std::to_string(r.fid) + ">" +
                          std::to_string(r.target) + " " + std::to_string(r.id) + (r.ok ? " yes" : " no"));
        return out;
    }

    BattleManager* manager = nullptr;
    std::shared_ptr<BattleData> battle;
};

} // namespace Devozaz::test
