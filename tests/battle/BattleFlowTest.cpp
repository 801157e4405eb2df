// The battle's course on the virtual clock: turn order and the choice of the next flow, power
// and big skills, death, revival, waves and the end of the battle, and a cast's hit moments.
#include "tests/battle/BattleRulesFixture.h"

#include "src/battle/PassiveSkillData.h"
#include "src/battle/SkillFlow.h"
#include "src/battle_view/PauseManager.h"

#include "engine/core/World.h"

#include <cmath>
#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

// Ids of the rows SetUp puts in the skill table. The ordinary, big and death skills get different
// ids, but Course() tells them apart by the flow number and uses the skill id only to mark an act
// without a skill.
constexpr int32_t kStrike = 29001;
constexpr int32_t kBig = 29002;
constexpr int32_t kDeath = 29003;

// Each test places fighters with Fight(), lets Run() drive the manager's routines on the virtual
// clock, and compares the words Course() makes from the trace with the expected list. The trace is
// therefore both the result under test and the signal that stops the clock.
class BattleFlowTest : public BattleRulesTest {
protected:
    // The base set-up runs first because the table load and the battle used below depend on it.
    void SetUp() override {
        BattleRulesTest::SetUp();
        LoadTable(XmlType::skillTemplate, {{kStrike, {{"icon", "a"}}}, {kBig, {{"icon", "b"}}}, {kDeath, {{"icon", "c"}}}});
        // A static shared by all battles: the share of hpMax our side gets back between waves, so
        // 1000 maximum points give 200.
        BattleData::BattleEndHp = 0.2f;
        // With a single wave, emptying the enemy side ends the battle; the two-wave test raises
        // this itself.
        battle->battleIndexMax = 1;
    }
    // A case of a table starts over: nothing traced, no fighters on either side.
    void StartOver() {
        // The trace has to be emptied too: an End event left from the previous case would make
        // Ended() true and Run() would stop before its first tick. enemyWave is not cleared here,
        // so a looping test assigns it again for each case.
        trace.events.clear();
        Battle().hero.clear();
        Battle().enemy.clear();
        Battle().allFighters.clear();
    }

    // A one-target strike of `attack` damage that always hits.
    std::shared_ptr<SkillData> Strike(int32_t id = kStrike) {
        auto sd = Skill(SkillType::Physics, 10000, 0, id);
        sd->targetType = SkillTargetType::Enemy;
        sd->targetRange = SkillTargetRange::One;
        // A single hit without flight lands at endTime, 0.3 s after the act is traced.
        sd->functionPart.endTime = 0.3f;
        return sd;
    }

    // A fighter that acts at that speed and strikes for `attack`.
    Fighter Fight(int32_t fid, float speed, float attack = 1, float hp = 1000) {
        // The default 1000 hit points against an attack of 1 keep everyone standing unless a test
        // asks for a death. In these tests fids from 101 up are on the enemy side.
        Fighter f = Add(fid, {{AttributeType::speed, speed}, {AttributeType::attack, attack},
                              {AttributeType::hit, 10000}}, hp);
        f->attackData = Strike();
        // Both sides are heroes by default; tests about monsters and bosses change the type
        // afterwards, since power depends on it.
        f->type = FighterType::Hero;
        return f;
    }

    // Starts the wave's entrance and runs the virtual clock until the battle ends.
    void Run(bool fromEntrance = true) {
        // Only an empty wave list is filled, with the enemies placed so far as one wave. A test
        // that sets its own waves keeps them.
        if (Battle().enemyWave.empty())
            Battle().enemyWave = {Battle().enemy};
        // Pass false when the test has already started the entrance or called NextFlow() itself;
        // otherwise a second entrance would run beside the flow in progress.
        if (fromEntrance)
            manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
        // The condition does all the work: each step jumps to the next due moment. The loop stops
        // at the End event, when nothing is due any more, or after 100000 steps, so a battle that
        // never ends fails its expectation instead of hanging.
        for (int i = 0; i < 100000 && !Ended() && eng::World::Current().TickToNextDue(); ++i) {
        }
    }
    bool Ended() const { return !trace.Of<trace::End>().empty(); }

    // "flow:fid" per act, and "turn n", "wave n", "dead fid", "end win|loss" between them.
    std::vector<std::string> Course() const {
        // Events of other kinds, such as hit points, power and rolls, give no word. An act of
        // fighter 1 in flow 14 becomes "14:1", and "14:1x" if it had no skill. TimeOf() relies on
        // this choice of kinds.
        std::vector<std::string> out;
        for (const BattleTraceEvent& e : trace.events) {
            if (auto* a = std::get_if<trace::Act>(&e.entry))
                out.push_back(std::to_string(static_cast<int>(a->flow)) + ":" + std::to_string(a->fid) +
                              (a->skill == 0 ? "x" : ""));
            else if (auto* t = std::get_if<trace::Turn>(&e.entry))
                out.push_back("turn " + std::to_string(t->n));
            else if (auto* w = std::get_if<trace::Wave>(&e.entry))
                out.push_back("wave " + std::to_string(w->n));
            else if (auto* d = std::get_if<trace::Dead>(&e.entry))
                out.push_back("dead " + std::to_string(d->fid));
            else if (auto* r = std::get_if<trace::Revive>(&e.entry))
                out.push_back("revive " + std::to_string(r->fid));
            else if (auto* end = std::get_if<trace::End>(&e.entry))
                out.push_back(end->win ? "end win" : "end loss");
        }
        return out;
    }
    // The course up to the first event of the second turn.
    std::vector<std::string> FirstTurn() const {
        std::vector<std::string> all = Course(), out;
        for (const std::string& s : all) {
            // Matching "end" at position 0 covers both a win and a loss, so a battle that finishes
            // within its first turn is cut there as well.
            if (s == "turn 2" || s.rfind("end", 0) == 0)
                break;
            out.push_back(s);
        }
        return out;
    }
    // Gives the time of the first event whose word is `what`, or -1 if there is none.
    double TimeOf(const std::string& what) const {
        std::vector<std::string> all = Course();
        size_t k = 0;
        for (const BattleTraceEvent& e : trace.events) {
            // This filter must list the same kinds as Course(): k counts words while the loop
            // walks events, and a kind known to only one of them would shift every later word to
            // the wrong time.
            if (!std::holds_alternative<trace::Act>(e.entry) && !std::holds_alternative<trace::Turn>(e.entry) &&
                !std::holds_alternative<trace::Wave>(e.entry) && !std::holds_alternative<trace::Dead>(e.entry) &&
                !std::holds_alternative<trace::Revive>(e.entry) && !std::holds_alternative<trace::End>(e.entry))
                continue;
            if (all[k++] == what)
                return e.t;
        }
        return -1;
    }
};

using Steps = std::vector<std::string>;

// Speed 11 puts 102 first. The other three tie at 10: our side goes before 101, and 2 goes before
// 1 because it was placed earlier, not because of its fid.
TEST_F(BattleFlowTest, EqualSpeedsGoToOurSideThenToTheEarlierFighter) {
    Fight(101, 10);
    Fight(2, 10);
    Fight(1, 10);
    Fight(102, 11);
    Run();
    EXPECT_EQ(FirstTurn(), (Steps{"wave 1", "turn 1", "14:102", "14:2", "14:1", "14:101"}));
}

// Shows that the next to act is chosen again after each act and not fixed when the turn begins.
TEST_F(BattleFlowTest, ASpeedChangeMidTurnReordersThoseStillToAct) {
    Fight(1, 30);
    Fighter slow = Fight(2, 10);
    Fight(101, 20);
    Battle().enemyWave = {Battle().enemy};
    manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
    // Runs only as far as the first act, so the change below falls in the middle of turn 1.
    while (trace.Of<trace::Act>().empty() && eng::World::Current().TickToNextDue()) {
    }
    // 25 now beats the 20 of fighter 101, so 2 acts second; with its old speed of 10 it would have
    // been last.
    slow->attrBase.Set(AttributeType::speed, 25);
    Run(false);
    EXPECT_EQ(FirstTurn(), (Steps{"wave 1", "turn 1", "14:1", "14:2", "14:101"}));
}

// Five queued acts come first, and then all five fighters still act by speed: a queued act does
// not use up the normal action of the turn.
TEST_F(BattleFlowTest, QueuesPreemptTheSpeedOrderInTheirOrder) {
    Fighter a = Fight(1, 50);
    Fighter b = Fight(2, 40);
    Fighter c = Fight(3, 30);
    Fighter d = Fight(4, 20);
    Fight(101, 10, 1, 100000);
    b->bigSkillData = Strike(kBig);
    b->bigSkillData->isBig = true;
    d->deadSkill = Strike(kDeath);
    d->counterTarget = battle->enemy[0];
    // Queued before the first flow: a's follow-up comes first, then the death skill, the
    // counter-attack, the big skill and the extra action, then the speed order.
    a->fourceNextSkill.push_back(Strike());
    // The follow-up is taken from the fighter that acted last, so a is named as that one although
    // nothing has been played yet.
    manager->lastFighter = a;
    manager->AddDeadCall(d);
    manager->AddCounter(d);
    manager->bigFighters.push_back(b);
    BattleManager::battleAuto = true; // nobody waits for the player's pick
    manager->AddAction(c);
    // The entrance is skipped, so the turn number is set by hand and no wave or turn word appears
    // in the course.
    battle->nowTurn = 1;
    manager->NextFlow();
    Run(false);
    Steps course = Course();
    // Taking the smaller size keeps resize() from padding a short course with empty strings, which
    // would blur the failure message.
    course.resize(std::min<size_t>(course.size(), 10));
    EXPECT_EQ(course, (Steps{"14:1", "10:4", "12:4", "13:2", "14:3", "14:1", "14:2", "14:3", "14:4", "14:101"}));
}

// CheckDead() removes the target first and then the attacker, leaving both sides empty. NextFlow()
// has to see the empty enemy side before ours, or the same position would count as a loss.
TEST_F(BattleFlowTest, ACastThatEmptiesBothSidesWins) {
    Fighter hero = Fight(1, 10);
    Fighter foe = Fight(101, 5);
    hero->hp = 0;
    foe->hp = 0;
    manager->CheckDead(hero, {foe});
    EXPECT_TRUE(battle->hero.empty());
    EXPECT_TRUE(battle->enemy.empty());
    manager->NextFlow();
    Run(false);
    EXPECT_EQ(Course(), (Steps{"dead 101", "dead 1", "end win"}));
    EXPECT_TRUE(battle->win);
}

// With attack 0 nobody falls, so only the turn limit can end the battle. All of turn 3 is played,
// and the loss comes where turn 4 would have begun.
TEST_F(BattleFlowTest, TheLastTurnIsPlayedAndTheNextOneLoses) {
    Fight(1, 10, 0);
    Fight(101, 5, 0);
    BattleData::BattleMaxTurn = 3;
    Run();
    EXPECT_EQ(Course(), (Steps{"wave 1", "turn 1", "14:1", "14:101", "turn 2", "14:1", "14:101", "turn 3", "14:1",
                                "14:101", "end loss"}));
    EXPECT_FALSE(battle->win);
}

// The stunned fighter's act is still traced, with skill 0 and hence the x, and the flow goes on to
// 101 instead of stopping at it.
TEST_F(BattleFlowTest, AStunnedFighterLosesItsActionButTakesItsTurnOfBuffs) {
    Fighter hero = Fight(1, 10, 0);
    Fight(101, 5, 0);
    hero->buffTypes.push_back(BuffType::Stun);
    BattleData::BattleMaxTurn = 1;
    Run();
    EXPECT_EQ(Course(), (Steps{"wave 1", "turn 1", "14:1x", "14:101", "end loss"}));
}

TEST_F(BattleFlowTest, PowerFillsByTheAttributeAndFullPowerActsByKind) {
    // A boss at full power casts its big skill at its next action in speed order; an enemy hero
    // at full power is queued at once; an ordinary monster never gains power.
    Fight(1, 30, 0, 1e6f);
    Fighter bossFd = Fight(101, 20, 0, 1e6f);
    Fighter heroFoe = Fight(102, 10, 0, 1e6f);
    Fighter monster = Fight(103, 5, 0, 1e6f);
    bossFd->type = FighterType::Boss;
    monster->type = FighterType::Normal;
    // All three get the same power attribute and a big skill, so their different behaviour comes
    // from the type alone. 100 fills the power in one action.
    for (const Fighter& f : {bossFd, heroFoe, monster}) {
        f->attrBase.Set(AttributeType::power, 100);
        f->bigSkillData = Strike(kBig);
        f->bigSkillData->isBig = true;
    }
    BattleData::BattleMaxTurn = 2;
    Run();
    // 102 casts right after its own act, ahead of 103, while the boss fills up in turn 1 and its
    // "13:101" replaces its normal act in turn 2.
    EXPECT_EQ(Course(), (Steps{"wave 1", "turn 1", "14:1", "14:101", "14:102", "13:102", "14:103", "turn 2",
                                "14:1", "13:101", "14:102", "13:102", "14:103", "end loss"}));
    EXPECT_EQ(monster->power, 0);
    // The boss's fill is one event: its power back at 0 raises none.
    int bossEvents = 0;
    for (const trace::Power& p : trace.Of<trace::Power>())
        bossEvents += p.fid == 101 ? 1 : 0;
    EXPECT_EQ(bossEvents, 1);
}

// The row holds star,power pairs, and the last pair whose star is not above the fighter's counts.
// Star 4 matches 1 and 3 but not 5, so it gains 30; star 0 matches none and gains nothing.
TEST_F(BattleFlowTest, StartPowerByStarTakesTheLastMatchingPair) {
    LoadTable(XmlType::constantTemplate, {{188, {{"value", "1,10|3,30|5,50"}}}});
    struct Case {
        uint8_t star;
        float power;
    };
    for (Case c : {Case{0, 0}, Case{1, 10}, Case{4, 30}, Case{5, 50}}) {
        FighterData fd;
        fd.star = c.star;
        // Starting from 5 shows that the bonus is added to the power already there: star 4 ends at
        // 35.
        fd.power = 5;
        manager->AddPowBeforeBattle(&fd);
        EXPECT_EQ(fd.power, 5 + c.power) << int(c.star);
    }
}

// The killer is at 0 hit points already and still gets its 60 for the kill, 10 + 60 = 70, before
// its own death sets the power to 0. Fighters 2 and 102 keep both sides from becoming empty.
TEST_F(BattleFlowTest, KillPowerComesBeforeTheKillersOwnDeath) {
    Fighter killer = Fight(1, 10);
    Fight(2, 10);
    Fighter target = Fight(101, 5);
    Fight(102, 5);
    killer->hp = 0;
    target->hp = 0;
    killer->power = 10;
    manager->CheckDead(killer, {target});
    std::vector<std::string> order;
    for (const BattleTraceEvent& e : trace.events) {
        if (auto* p = std::get_if<trace::Power>(&e.entry))
            order.push_back("power " + std::to_string(p->fid) + "=" + std::to_string(int(p->power)));
        else if (auto* d = std::get_if<trace::Dead>(&e.entry))
            order.push_back("dead " + std::to_string(d->fid));
    }
    EXPECT_EQ(order, (Steps{"power 1=70", "power 101=0", "dead 101", "power 1=0", "dead 1"}));
}

// The strike of 100 fells the owner's 50 hit points before its turn comes, so "14:101" is missing
// from the course and only its death flow, 10, is played.
TEST_F(BattleFlowTest, ADeathSkillIsCastBeforeItsOwnerLeaves) {
    Fight(1, 10, 100);
    Fighter owner = Fight(101, 5, 0, 50);
    owner->fourceDeadCall = true;
    owner->deadSkill = Strike(kDeath);
    BattleData::BattleMaxTurn = 1;
    Run();
    // Its death is raised when it falls and again when it leaves, its death skill cast between.
    EXPECT_EQ(Course(), (Steps{"wave 1", "turn 1", "14:1", "dead 101", "10:101", "dead 101", "end win"}));
    EXPECT_TRUE(battle->enemy.empty());
}

// The revive event marks the fall and the positive hit point event marks the rise; the test
// measures the time between them. Both fighters stand when the only turn is over, so the battle
// ends in a loss.
TEST_F(BattleFlowTest, ARevivedFighterRisesHalfASecondLaterAndKeepsItsTurn) {
    LoadTable(XmlType::skillTriggerTemplate,
              {{30301, {{"trigger_condition", "3"}, {"skill_target", "1"}, {"cd", "3"}, {"trigger_buffEffect", "2"},
                        {"attribute", "0|300"}}}});
    Fight(1, 10, 100);
    Fighter phoenix = Fight(101, 5, 0, 50);
    phoenix->attackData->functionPart.endTime = 0.6f; // its cast's death check comes after it rose
    Passive(phoenix, 30301);
    BattleData::BattleMaxTurn = 1;
    Run();
    EXPECT_EQ(Course(), (Steps{"wave 1", "turn 1", "14:1", "revive 101", "14:101", "end loss"}));
    EXPECT_EQ(phoenix->hp, 50); // 300 clamped to its maximum
    const double died = TimeOf("revive 101");
    // Stays at -1 if no healing is found, which makes the time check below fail.
    double rose = -1;
    for (const BattleTraceEvent& e : trace.events)
        if (auto* h = std::get_if<trace::Hp>(&e.entry); h && h->fid == 101 && h->value > 0)
            rose = e.t;
    EXPECT_NEAR(rose - died, 0.5, 1e-6);
}

TEST_F(BattleFlowTest, HitsOfAThreeHitSkillLandAtTheirDelaysAndAPauseHoldsThem) {
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "paused for 1 s" : "no pause");
        StartOver();
        Fighter hero = Fight(1, 10, 1, 100);
        Fight(101, 5, 0, 1e6f);
        // combo counts the hits after the first, so 2 gives three hits, 0.2 s apart.
        hero->attackData->functionPart.combo = 2;
        hero->attackData->functionPart.deltaTime = std::vector<float>{0.2f};
        BattleData::BattleMaxTurn = 1;
        Battle().enemyWave = {Battle().enemy};
        manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
        while (trace.Of<trace::Act>().empty() && eng::World::Current().TickToNextDue()) {
        }
        // Hit times are counted from the act because the entrance before it takes time of its own.
        const double cast = eng::Time::timeAsDouble();
        // The pause begins at the moment of the cast, before the first hit, so all three hits move
        // by the full second: 0.2, 0.4, 0.6 become 1.2, 1.4, 1.6.
        if (pause) {
            PauseManager::Pause();
            // A timer still runs during the pause.
            manager->Invoke("Play", [] { PauseManager::Play(); }, 1.0f);
        }
        Run(false);
        // Delays are floats added to a double clock; rounding to milliseconds makes an exact
        // comparison possible.
        std::vector<double> hits;
        for (const BattleTraceEvent& e : trace.events)
            if (auto* h = std::get_if<trace::Hp>(&e.entry); h && h->fid == 101)
                hits.push_back(std::round((e.t - cast) * 1000) / 1000);
        const double held = pause ? 1.0 : 0.0;
        EXPECT_EQ(hits, (std::vector<double>{0.2 + held, 0.4 + held, 0.6 + held}));
    }
}

// The moments a cast's hits land, by the skill's range, combo and flight: a flight takes flyTime
// from its start, an area's combo sends hit i to target i only (one target here).
TEST_F(BattleFlowTest, HitsLandAtTheirMomentsByRangeComboAndFlight) {
    struct Case {
        const char* what;
        SkillTargetRange range;
        int32_t combo;
        bool fly;
        std::vector<double> hits;
    };
    // One flying hit at a single target waits for endTime and then flies: 0.3 + 0.5 = 0.8. In a
    // combo the first flight starts with the cast, so hits land at 0.5 and then every 0.2 s. An
    // area's flight also starts with the cast and lands at 0.5.
    const Case cases[] = {
        {"one target, one hit", SkillTargetRange::One, 0, false, {0.3}},
        {"one target, one flying hit", SkillTargetRange::One, 0, true, {0.8}},
        {"one target, three hits", SkillTargetRange::One, 2, false, {0.2, 0.4, 0.6}},
        {"one target, three flying hits", SkillTargetRange::One, 2, true, {0.5, 0.7, 0.9}},
        {"area, one hit", SkillTargetRange::All, 0, false, {0.3}},
        {"area, one flying hit", SkillTargetRange::All, 0, true, {0.5}},
        {"area, three hits", SkillTargetRange::All, 2, false, {0.2, 0.4, 0.6}},
        {"area, three flying hits on one target", SkillTargetRange::All, 2, true, {0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        Fighter hero = Fight(1, 10, 1, 100);
        Fight(101, 5, 0, 1e6f);
        // A reference, so the changes below reach the skill the hero will cast.
        SkillData::Function& f = hero->attackData->functionPart;
        hero->attackData->targetRange = c.range;
        f.combo = c.combo;
        f.deltaTime = std::vector<float>{0.2f};
        f.effectFly = c.fly ? "ball" : "";
        f.flyTime = 0.5f;
        f.endTime = 0.3f;
        BattleData::BattleMaxTurn = 1;
        // Needed in each case, because Run() would otherwise keep the wave of the previous case
        // with its old fighters.
        Battle().enemyWave = {Battle().enemy};
        manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
        while (trace.Of<trace::Act>().empty() && eng::World::Current().TickToNextDue()) {
        }
        const double cast = eng::Time::timeAsDouble();
        Run(false);
        std::vector<double> hits;
        for (const BattleTraceEvent& e : trace.events)
            if (auto* h = std::get_if<trace::Hp>(&e.entry); h && h->fid == 101)
                hits.push_back(std::round((e.t - cast) * 1000) / 1000);
        EXPECT_EQ(hits, c.hits);
    }
}

TEST_F(BattleFlowTest, TwoWavesRestoreOurSideBetweenThemAndEndOnce) {
    Fighter hero = Fight(1, 10, 1000, 1000);
    Fighter first = Fight(101, 5, 0, 1);
    // Both enemies enter through enemyWave, so the one Fight() has just placed is taken off the
    // field.
    Battle().enemy.clear();
    // Built by hand, since Fight() would put it on the field during the first wave.
    auto second = std::make_shared<FighterData>();
    second->fid = 201;
    second->site = 1;
    second->turn = 2;
    second->hp = second->hpMax = 1;
    second->attrBase = {{AttributeType::speed, 5}};
    second->attackData = Strike();
    Battle().AddFighter(second);
    Battle().enemyWave = {{first}, {second}};
    battle->battleIndexMax = 2;
    hero->hp = 500;
    // Two entries let the index show a restart: it goes to 1 in wave 1, back to 0, and to 1 again
    // in wave 2. Without the restart the second act would move it past 1.
    hero->skillCycleOrder = std::vector<std::shared_ptr<SkillData>>{hero->attackData, hero->attackData};
    // A passive's cool-down counts down with the hero's action in wave 1 (to -1) and is ready
    // again when wave 2 begins.
    auto passive = std::make_shared<PassiveSkillData>(hero.get(), 0, 1);
    passive->cd = 3;
    // Not zero on purpose: the 0 seen at the first wave proves that the cool-down is reset there
    // as well.
    passive->cdNow = 3;
    hero->passiveData.push_back(passive);
    // The handler's lambda captures nothing, so what it reads and writes has to be static. A
    // static outlives the test, hence the clear() before use.
    static std::vector<int32_t> cdAtWave;
    cdAtWave.clear();
    static PassiveSkillData* watched = nullptr;
    watched = passive.get();
    manager->AddEvent(BattleManager::EVENT_BATTLECHANGE, eng::Handler([](const eng::Objs&) {
                          cdAtWave.push_back(watched->cdNow);
                      }));
    Run();
    EXPECT_EQ(cdAtWave, (std::vector<int32_t>{0, 0}));
    // The turn count starts again at 1 with the second wave, and the end is reported once.
    EXPECT_EQ(Course(), (Steps{"wave 1", "turn 1", "14:1", "dead 101", "wave 2", "turn 1", "14:1", "dead 201",
                                "end win"}));
    // 500 + 1000 × 0.2 between the waves; kill power 60 twice, +10 between, + the power attribute 0.
    EXPECT_EQ(hero->hp, 700);
    // 60 + 10 + 60 would be 130; power is clamped to its maximum of 100.
    EXPECT_EQ(hero->power, 100);
    EXPECT_EQ(hero->skillCycleOrderIndex, 1) << "the cycle restarts with each wave";
}

} // namespace
} // namespace Devozaz::test

namespace Devozaz::test {
namespace {

// In a position row @ separates waves and | separates sites, with 0 for an empty site. A fid is
// wave × 100 + site: the second place of wave 1 gives 102, the first and third of wave 2 give 201
// and 203.
TEST_F(BattleFlowTest, AFightPositionGivesWavesSitesAndWanderAndRefusesTooFewSites) {
    LoadTable(XmlType::monsterTemplate, {{60001, {{"level", "1"}, {"attackSkill", "29001"}, {"hp", "10"}}}});
    LoadTable(XmlType::fightPositionTemplate,
              {{1, {{"position", "0|60001|0@60001|0|60001"}, {"site", "a@b"}, {"wander", "1@0"}}},
               {2, {{"position", "60001@60001"}, {"site", "a"}}}});
    manager->InitEnemy(1);
    EXPECT_EQ(battle->battleIndexMax, 2);
    ASSERT_EQ(battle->enemyWave.size(), 2u);
    std::vector<int32_t> fids;
    for (const auto& w : battle->enemyWave)
        for (const auto& f : w)
            fids.push_back(f->fid);
    EXPECT_EQ(fids, (std::vector<int32_t>{102, 201, 203}));
    EXPECT_EQ(battle->battleSites, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(battle->battleWander, (std::vector<bool>{true, false}));
    // InitEnemy() fills the current battle, so the second call gets a new one without the waves of
    // the first.
    BattleManager::battleData = std::make_shared<BattleData>();
    // Caught by hand, because the message must also name the table at fault.
    try {
        manager->InitEnemy(2);
        ADD_FAILURE() << "two waves with one site started";
    } catch (const TableDataError& e) {
        EXPECT_NE(std::string(e.what()).find("fightPositionTemplate"), std::string::npos) << e.what();
    }
    EXPECT_THROW(manager->InitEnemy(3), TableDataError) << "a missing row";
}

} // namespace
} // namespace Devozaz::test
