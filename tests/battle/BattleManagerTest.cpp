// The battle controller's own rules: the tuning of constant row 51 read once at the first table
// load, hit points with their shield, power, the big-skill check, and what the events and the
// trace report.
#include "tests/battle/BattleFixture.h"

#include "src/battle/BuffControl.h"
#include "src/battle/ValueToolBattle.h"
#include "src/data/PetData.h"

#include <any>

namespace Devozaz::test {
namespace {

// Listens to the manager's hurt, power and boss events and keeps what each one carried. Tests call
// the manager directly, without running a flow, and compare these records with the fighter's state
// and the trace.
class BattleManagerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        bm = BattleManager::instance();
        ASSERT_NE(bm, nullptr);
        bm->AddEvent(BattleManager::EVENT_HURT, eng::Handler(this, &BattleManagerTest::OnHurt));
        bm->AddEvent(BattleManager::EVENT_POWERCHANGE, eng::Handler(this, &BattleManagerTest::OnPower));
        bm->AddEvent(BattleManager::EVENT_BOSSINFO, eng::Handler(this, &BattleManagerTest::OnBoss));
    }
    void OnHurt(const eng::Objs& a) {
        // The value is the last of six arguments; the assertion guards the a[5] below.
        ASSERT_EQ(a.size(), 6u);
        hurts.push_back(std::any_cast<float>(a[5]));
    }
    // The event carries the amount only for some modes of PowerChange(); -1 stands for an event
    // that named none.
    void OnPower(const eng::Objs& a) { powers.push_back(a.size() > 1 ? std::any_cast<int32_t>(a[1]) : -1); }
    void OnBoss(const eng::Objs&) { ++bossInfo; }

    // The whole tuning is one comma-separated string in the row's value column.
    void Row51(const std::string& value) { LoadTable(XmlType::constantTemplate, {{51, {{"value", value}}}}); }

    BattleManager* bm = nullptr;
    std::vector<float> hurts;
    std::vector<int32_t> powers;
    int bossInfo = 0;
};

// The five values are, in order, maximum power, maximum turns, hit points and power restored after
// a wave, and power for a kill. Init() must come before the load event, since it is what makes the
// manager answer it.
TEST_F(BattleManagerTest, TuningIsReadOnceAtTheFirstTableLoad) {
    bm->Init();
    EXPECT_NE(BattleManager::buffControl, nullptr);
    Row51("100,30,2000,10,60");
    XmlManager::instance()->DoEvent(XmlManager::EVENT_XML_DONE, {});
    EXPECT_EQ(BattleData::BattleMaxPower, 100.0f);
    EXPECT_EQ(BattleData::BattleMaxTurn, 30);
    // Compared with the same float product for an exact match; the next line checks that
    // ten-thousandths turn 2000 into about 0.2.
    EXPECT_EQ(BattleData::BattleEndHp, 2000 * 0.0001f);
    EXPECT_FLOAT_EQ(BattleData::BattleEndHp, 0.2f);
    EXPECT_EQ(BattleData::BattleEndPower, 10);
    EXPECT_EQ(BattleData::BattleKillPower, 60);
    Row51("200,40,1000,20,70");
    XmlManager::instance()->DoEvent(XmlManager::EVENT_XML_DONE, {});
    EXPECT_EQ(BattleData::BattleMaxTurn, 30) << "later loads keep the first reading";
}

// Values are stored one by one from left to right, so a fault at value n leaves the first n - 1
// new and the rest as they were. "120,x,5000,15,5" changes only the maximum power, although values
// 3 to 5 are readable.
TEST_F(BattleManagerTest, AShortOrBadRow51KeepsTheValuesBeforeItAndReportsTheError) {
    struct Case {
        const char* value;
        float maxPower;
        int32_t maxTurn;
        float endHp;
        int32_t endPower;
        const char* says;
    };
    const Case cases[] = {
        {"120,25,5000,15", 120, 25, 5000 * 0.0001f, 15, "value 5 is missing"},
        {"120,x,5000,15,5", 120, 20, 20, 10, "value 2 is not a number"},
        {"90,25,half,15,5", 90, 25, 20, 10, "value 3 is not a number"},
    };
    for (const Case& c : cases) {
        // These statics outlive a case, so each one starts from known values that differ from
        // those in its row.
        BattleData::BattleMaxPower = 100;
        BattleData::BattleMaxTurn = 20;
        BattleData::BattleEndHp = 20;
        BattleData::BattleEndPower = 10;
        BattleData::BattleKillPower = 60;
        Row51(c.value);
        try {
            BattleManager::ReadTuning();
            ADD_FAILURE() << c.value;
        } catch (const TableDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(BattleData::BattleMaxPower, c.maxPower) << c.value;
        EXPECT_EQ(BattleData::BattleMaxTurn, c.maxTurn) << c.value;
        EXPECT_EQ(BattleData::BattleEndHp, c.endHp) << c.value;
        EXPECT_EQ(BattleData::BattleEndPower, c.endPower) << c.value;
        EXPECT_EQ(BattleData::BattleKillPower, 60) << c.value;
    }
    // At the table load the error reaches the dispatcher's error handling, and the help heroes
    // are not read.
    Debuger::EnableLog = true;
    Row51("120,25,5000,15");
    bm->Init();
    eng::LogCapture log;
    XmlManager::instance()->DoEvent(XmlManager::EVENT_XML_DONE, {});
    EXPECT_TRUE(log.Contains("constantTemplate 51 \"value\": value 5 is missing"));
    // This line would appear only if the help heroes had been reached after the failed reading.
    EXPECT_FALSE(log.Contains("not built: BattleManager.InitHelpHeros"));
    EXPECT_EQ(Tips().size(), 1u);
}

// Hit points change by whole points and stay between 0 and hpMax, and a shield pays first: -100
// against a shield of 30 leaves 70 to take, 500 - 70 = 430.
TEST_F(BattleManagerTest, HitPointsShieldAndTheHurtEvent) {
    auto f = Stand(2, true, 500, 1000);
    struct Case {
        float shield; // 0: none
        float value;
        float hp;
        float shieldAfter;
    };
    const Case cases[] = {
        {0, -107.6f, 393, 0},  // truncated toward zero
        {30, -100, 430, 0},    // the shield takes 30, its added part stops at zero
        {150, -100, 500, 50},  // the shield takes all
        {0, -900, 0, 0},       // never below 0
        {0, 800.9f, 1000, 0},  // healing up to hpMax
        {0, -0.5f, 500, 0},    // less than one point changes nothing
    };
    for (const Case& c : cases) {
        // Each case starts from 500 with no added attributes, so a shield or loss from the case
        // before cannot carry over.
        f->hp = 500;
        f->attrAdd.clear();
        if (c.shield != 0)
            f->attrAdd.Set(AttributeType::shield, c.shield);
        hurts.clear();
        trace.events.clear();
        // The four flags are hit, crit, withstand and ignore, in that order, as the trace check
        // below shows.
        bm->AddHurt(f.get(), true, true, false, true, c.value);
        EXPECT_EQ(f->hp, c.hp) << c.value;
        EXPECT_EQ(f->attrAdd.Get(AttributeType::shield), c.shieldAfter) << c.value;
        // Listeners get -107.6 although only 107 points were taken; code that needs the real
        // change must read the fighter's hit points.
        EXPECT_EQ(hurts, (std::vector<float>{c.value})) << "the value as passed";
        auto hp = trace.Of<trace::Hp>();
        ASSERT_EQ(hp.size(), 1u);
        EXPECT_EQ(hp[0].fid, 2);
        EXPECT_EQ(hp[0].value, c.value);
        EXPECT_EQ(hp[0].hp, c.hp);
        EXPECT_TRUE(hp[0].hit && hp[0].crit && !hp[0].withstand && hp[0].ignore);
    }
    EXPECT_EQ(bossInfo, 0);
}

// ClearMod() lets go of the fighters' references and does not destroy the models, which belong to
// their parent object.
TEST_F(BattleManagerTest, ClearModForgetsEveryFightersModelAndNothingWithoutABattle) {
    eng::Ref<eng::GameObject> scene = eng::GameObject::Create("Scene");
    auto ours = Stand(1, true);
    auto theirs = Stand(3, false);
    ours->mod = eng::GameObject::Create("Hero10001", scene);
    theirs->mod = eng::GameObject::Create("Npc1001", scene);
    BattleManager::ClearMod();
    EXPECT_TRUE(ours->mod.IsNull());
    EXPECT_TRUE(theirs->mod.IsNull());
    EXPECT_EQ(scene->ChildCount(), 2) << "the models stay with their scene";

    BattleManager::battleData.reset();
    EXPECT_NO_THROW(BattleManager::ClearMod());
}

// Only damage to the boss adds to the total, in whole points: 250.7 counts as 250. Healing does
// not reduce it, and a hit on another enemy is ignored. The boss event is raised for both the
// damage and the healing.
TEST_F(BattleManagerTest, DamageToTheBossOfABossBattleCounts) {
    Battle().battleType = BattleType::Boss;
    auto boss = Stand(5, false, 10000, 10000);
    auto other = Stand(4, false, 10000, 10000);
    BattleManager::boss = boss;
    bm->AddHurt(boss.get(), true, false, false, false, -250.7f);
    bm->AddHurt(boss.get(), true, false, false, false, 100);
    bm->AddHurt(other.get(), true, false, false, false, -300);
    EXPECT_EQ(Battle().totalHurt, 250);
    EXPECT_EQ(bossInfo, 2);
    // Outside a boss battle the same fighter's damage leaves the total alone.
    Battle().battleType = BattleType::Normal;
    bm->AddHurt(boss.get(), true, false, false, false, -100);
    EXPECT_EQ(Battle().totalHurt, 250);
}

// Mode 3 adds the given amount, mode 1 the fighter's power attribute, mode 2 the power for a kill,
// and mode 0 empties it: 30 + 25 + 60 = 115, clamped to 100. Our own hero stays at full power and
// is not queued.
TEST_F(BattleManagerTest, PowerByModeAndFullPower) {
    auto hero = Stand(1, true);
    hero->type = FighterType::Hero;
    hero->attrBase.Set(AttributeType::power, 25);
    bm->PowerChange(hero.get(), 3, 30);
    bm->PowerChange(hero.get(), 1, 0);
    bm->PowerChange(hero.get(), 2, 0);
    EXPECT_EQ(hero->power, 100.0f) << "30 + 25 + 60, clamped";
    bm->PowerChange(hero.get(), 0, 0);
    EXPECT_EQ(hero->power, 0.0f);
    EXPECT_EQ(powers, (std::vector<int32_t>{30, -1, 60, -1}));
    auto p = trace.Of<trace::Power>();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[2].power, 100.0f);

    // Stand() leaves the type at its default, which gains no power and raises no event.
    auto monster = Stand(2, false);
    bm->PowerChange(monster.get(), 3, 50);
    EXPECT_EQ(monster->power, 0.0f) << "an ordinary monster keeps its power";
    EXPECT_EQ(powers.size(), 4u);

    // An enemy hero at full queues its big skill; the boss keeps it for its next action.
    auto enemyHero = Stand(3, false);
    enemyHero->type = FighterType::Hero;
    enemyHero->bigSkillData = std::make_shared<SkillData>(0, 1);
    bm->PowerChange(enemyHero.get(), 3, 100);
    EXPECT_EQ(bm->bigFighters, (BattleManager::Fighters{enemyHero}));
    // The power is spent when the skill is queued, not when it is cast.
    EXPECT_EQ(enemyHero->power, 0.0f);
    auto boss = Stand(4, false);
    boss->type = FighterType::Boss;
    BattleManager::boss = boss;
    // 95 + 10 passes the maximum, so the boss is marked for a big skill and emptied within the
    // same call.
    boss->power = 95;
    powers.clear();
    bm->PowerChange(boss.get(), 3, 10);
    EXPECT_EQ(boss->power, 0.0f);
    EXPECT_TRUE(boss->fourceBigSkill);
    EXPECT_EQ(powers, (std::vector<int32_t>{10})) << "no second event";
}

// CanBig() wants full power and no silence. ControlMe() is more than a question: when a control
// buff holds the fighter, it also drops the waiting big and triggered skills.
TEST_F(BattleManagerTest, ControlledFightersCannotAct) {
    auto f = Stand(1, true);
    f->power = 100;
    EXPECT_TRUE(bm->CanBig(f.get()));
    f->power = 99;
    EXPECT_FALSE(bm->CanBig(f.get()));
    f->power = 100;
    f->buffTypes = {BuffType::Silence};
    EXPECT_FALSE(bm->CanBig(f.get()));
    EXPECT_FALSE(bm->ControlMe(FlowType::Normal, f.get())) << "silence blocks big skills only";
    f->fourceBigSkill = true;
    f->fourceTriggleSkill = std::make_shared<SkillData>(0, 1);
    f->fourceNextSkill = {f->fourceTriggleSkill};
    // The controlling buff is second in the list, so the whole list has to be searched, not just
    // its first entry.
    f->buffTypes = {BuffType::Attr, BuffType::Stone};
    EXPECT_TRUE(bm->ControlMe(FlowType::Normal, f.get()));
    EXPECT_FALSE(f->fourceBigSkill);
    EXPECT_FALSE(f->fourceTriggleSkill);
    EXPECT_EQ(f->fourceNextSkill.size(), 1u) << "follow-ups stay";
    Battle().battleType = BattleType::Show;
    EXPECT_FALSE(bm->ControlMe(FlowType::Normal, f.get())) << "the show battle is scripted";
}

// The value is a sum: base 100, added -10, the side's change 20 and the pet's guard 7 make 117,
// and a correction of 3 makes 120. The enemy side's 1000 must not appear for our fighter.
TEST_F(BattleManagerTest, FighterAttributesInBattle) {
    auto f = Stand(2, true);
    auto pet = std::make_shared<PetData>(0, 1, 1, QualityType::None);
    pet->guardRange = {2, 3};
    pet->guardAttr.Set(AttributeType::attack, 7);
    Battle().heroPet = pet;
    Battle().heroAttrChange.Set(AttributeType::attack, 20);
    Battle().enemyAttrChange.Set(AttributeType::attack, 1000);
    f->attrBase.Set(AttributeType::attack, 100);
    f->attrAdd.Set(AttributeType::attack, -10);
    AttrDic correction{{AttributeType::attack, 3}};
    EXPECT_EQ(ValueToolBattle::GetFighterAttr(*f, AttributeType::attack), 117.0f);
    EXPECT_EQ(ValueToolBattle::GetFighterAttr(*f, AttributeType::attack, &correction), 120.0f);
    // Outside the pet's guard range the 7 is lost: 117 becomes 110.
    f->site = 4;
    EXPECT_EQ(ValueToolBattle::GetFighterAttr(*f, AttributeType::attack), 110.0f) << "site 4 is not guarded";
    f->attrBase.Set(AttributeType::attackRadio, 5000);
    f->attrBase.Set(AttributeType::attackAdd, 5);
    // attackRadio is in ten-thousandths, so 5000 raises 110 by half to 165, and attackAdd is added
    // after that: 170.
    EXPECT_EQ(ValueToolBattle::GetFighterAttack(*f), 5 + 110 * 1.5f);
    BattleManager::battleData.reset();
    EXPECT_EQ(ValueToolBattle::GetFighterAttr(*f, AttributeType::attack), 0.0f) << "no battle";
}

} // namespace
} // namespace Devozaz::test
