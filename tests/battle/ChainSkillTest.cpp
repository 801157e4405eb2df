// Combination skills and chain combos: who comes in after a big skill, which skill a big flow
// casts, the course of one combo in the local simulation and in a replay.
#include "tests/battle/RecordFixture.h"

#include "src/battle/SkillData.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/data/PlayerData.h"

#include "engine/res/Templates.h"

#include <algorithm>

namespace Devozaz::test {
namespace {

// Gives the player records of heroes and puts fighters of the same heroes on the field, two
// separate things: assistants are looked up in the records, while combination partners are
// fighters. The handlers below note the combo and focus events for the tests to compare.
class ChainSkillTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        player = NewPlayer();
        // The templates have to be registered before the next line, which instantiates one by name
        // and uses the component it finds at once.
        GameUIPopInfo::RegisterTemplates();
        eng::Templates::Instantiate(GameUIPopInfo::TemplateName, root)->GetComponent<GameUIPopInfo>()->ButtonOpen();
        manager->AddEvent(BattleManager::EVENT_CHAINSKILL, eng::Handler(this, &ChainSkillTest::OnChain));
        manager->AddEvent(BattleManager::EVENT_SKILLFOCUS, eng::Handler(this, &ChainSkillTest::OnFocus));
    }
    // The handlers hold a bare pointer to this fixture, so they are removed before it goes, and
    // while the manager is still there.
    void TearDown() override {
        manager->RemoveEvent(BattleManager::EVENT_CHAINSKILL, eng::Handler(this, &ChainSkillTest::OnChain));
        manager->RemoveEvent(BattleManager::EVENT_SKILLFOCUS, eng::Handler(this, &ChainSkillTest::OnFocus));
        RecordTest::TearDown();
    }
    // Writes each event as the hero's id, a space and the text, as in "10002 ..."; an event with a
    // null hero is written as "none".
    void OnChain(const eng::Objs& args) {
        auto hd = std::any_cast<std::shared_ptr<HeroData>>(args[0]);
        chains.push_back((hd ? std::to_string(hd->rid) : "none") + " " + std::any_cast<std::string>(args[1]));
    }
    // Counts requests to pick a target; a replay must leave it at 0.
    void OnFocus(const eng::Objs&) { ++focuses; }

    // The player's own record of a hero, with its two assistants.
    std::shared_ptr<HeroData> Own(int32_t rid, int32_t one = 0, int32_t two = 0) {
        // Stores the record under its rid and returns the same object, so a test can go on to set
        // fields such as assistSkill.
        auto hd = std::make_shared<HeroData>(rid, 1, 1, 0, 0);
        hd->assistantHeroOne = one;
        hd->assistantHeroTwo = two;
        player->heroList.Set(rid, hd);
        return hd;
    }
    // A hero fighter of the sample tables on our side (fid site) or theirs (fid 100 + site).
    Fighter Fighting(int32_t site, bool we, int32_t rid, float hp = 5000) {
        // AddHeroFighter numbers the fighter by side, so site 1 is found as fid 1 for ours and as
        // 101 for theirs.
        HeroData hd(rid, 1, 1, 0, 0);
        manager->AddHeroFighter(site, hd, we);
        Fighter f = battle->GetFighter(we ? site : 100 + site);
        // Health is set here, over what the hero's tables give, so each test decides who survives
        // a hit.
        f->hp = f->hpMax = hp;
        return f;
    }

    std::shared_ptr<PlayerData> player;
    std::vector<std::string> chains;
    int focuses = 0;
};

// Calls GetChainHeroId directly, once for each big skill, and reads which assistant is owed. An
// empty first slot still uses up its turn: with only the second assistant the result is 0, 10003,
// 0, 10003.
TEST_F(ChainSkillTest, TheAssistantsTakeTurnsAfterEachBigSkill) {
    struct Case {
        const char* name;
        int32_t one, two;
        std::vector<int32_t> owed; // after four big skills
    };
    const Case cases[] = {
        {"two assistants alternate, the first first", 10002, 10003, {10002, 10003, 10002, 10003}},
        {"only the second: every second big skill", 0, 10003, {0, 10003, 0, 10003}},
        {"no assistant: never", 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own(10001, c.one, c.two);
        // Only rid is filled in, since the assistants come from the player's record and not from
        // the fighter.
        FighterData f;
        f.rid = 10001;
        std::vector<int32_t> owed;
        for (int i = 0; i < 4; ++i) {
            // Reset before each call, so a 0 afterwards means that no one is owed and not that an
            // old id was left standing.
            manager->chainComboHeroId = 0;
            manager->GetChainHeroId(&f);
            owed.push_back(manager->chainComboHeroId);
        }
        EXPECT_EQ(owed, c.owed);
    }
    // An enemy hero's chain goes by the player's own record of that hero.
    FighterData theirs;
    // The last case left hero 10001 without assistants in the player's record, so the enemy's hero
    // of the same id gets none either.
    theirs.rid = 10001;
    theirs.we = false;
    manager->GetChainHeroId(&theirs);
    EXPECT_EQ(manager->chainComboHeroId, 0);
    manager->chainComboHeroId = 0;
    player->heroList = {};
    manager->GetChainHeroId(&theirs);
    EXPECT_EQ(manager->chainComboHeroId, 0) << "no record of the hero: no combo";
}

// Runs ChainSkill with the partners up or down, in a simulated and in a replayed battle. In the
// simulation the partners decide which skill is cast; in a replay the skill is fixed and they
// decide only whether it is marked as a chain.
TEST_F(ChainSkillTest, ACombinationNeedsEveryPartnerAlive) {
    struct Case {
        const char* name;
        bool replay;
        bool partnerDown;
        int32_t skill;
        bool chain;
    };
    const Case cases[] = {
        {"simulated, all partners up: the combination", false, false, 50101, true},
        {"simulated, a partner down: the plain big skill", false, true, 50001, false},
        {"replayed, all partners up: the recorded skill, marked", true, false, 50002, true},
        {"replayed, a partner down: the recorded skill, unmarked", true, true, 50002, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new battle, so fighters of the last one do not count as partners. The
        // static pointer and the fixture's must name the same object, because Fighting looks its
        // fighter up through the latter.
        BattleManager::battleData = battle = std::make_shared<BattleData>();
        battle->battleType = c.replay ? BattleType::Arena : BattleType::Normal;
        Fighter lead = Fighting(1, true, 10001);
        Fighting(2, true, 10002);
        Fighter other = Fighting(3, true, 10003);
        lead->mainLowHeroList = {10001, 10002, 10003}; // a combination of three
        lead->chainSkillId = 50101;
        if (c.partnerDown)
            other->hp = 0;
        manager->nowFlowInfo = {};
        // The recorded skill is set in the simulated cases too, where it must be ignored in favour
        // of 50101 or 50001.
        manager->nowFlowInfo.skill = SkillData::Get(50002, 1, true);
        manager->lastFighter = lead;
        std::shared_ptr<SkillData> skill = manager->ChainSkill();
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->id, c.skill);
        EXPECT_EQ(skill->isChain, c.chain);
        // When a replayed combination is marked, the result has id 50002 with the flag on while
        // this one has it off, so the mark must be made on a copy. Otherwise it would stay on for
        // later uses of the skill.
        EXPECT_FALSE(manager->nowFlowInfo.skill->isChain) << "the record's own skill stays unmarked";
        EXPECT_FALSE(lead->bigSkillData->isChain);
    }
}

// Plays a whole turn from the opening routine and compares the first two acts: the big skill, then
// the assistant's skill.
TEST_F(ChainSkillTest, AnAssistantComesInAfterTheBigSkillAndCastsItsSkill) {
    Own(10001, 10002);
    Own(10002)->assistSkill = 20003;
    battle->battleType = BattleType::Normal;
    battle->battleIndexMax = 1;
    Fighter lead = Fighting(1, true, 10001);
    lead->mainLowHeroList.clear(); // its plain big skill
    // Enough health to survive both casts, so the only wave does not end before the combo.
    Fighting(1, false, 10003, 1e6);
    BattleManager::battleAuto = true;
    manager->AddBig(lead);
    manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
    // Waits for a third act, because by then the combo is over and the checks on its end state can
    // be made.
    RunUntil([&] { return trace.Of<trace::Act>().size() >= 3; });
    BattleManager::battleAuto = false;
    const std::vector<trace::Act> acts = trace.Of<trace::Act>();
    ASSERT_GE(acts.size(), 2u);
    EXPECT_EQ(acts[0].flow, FlowType::Big);
    EXPECT_EQ(acts[0].fid, 1);
    EXPECT_EQ(acts[1].flow, FlowType::Chain) << "before anyone acts in speed order";
    // The act is credited to the fighter whose big skill called the assistant, not to an id of the
    // assistant's own.
    EXPECT_EQ(acts[1].fid, 1);
    EXPECT_EQ(acts[1].skill, 20003);
    EXPECT_EQ(acts[1].targets, (std::vector<int32_t>{101}));
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].substr(0, 5), "10002");
    // The banner takes 2 s and the cast 2 s more; no effect could be made here, and the combo
    // went on without it.
    const auto times = [&] {
        std::vector<double> t;
        for (const BattleTraceEvent& e : trace.events)
            if (std::holds_alternative<trace::Act>(e.entry))
                t.push_back(e.t);
        return t;
    }();
    EXPECT_GE(times[1] - times[0], 4.0);
    EXPECT_EQ(lead->chainTimes, 1);
    EXPECT_EQ(manager->lastComboHero, nullptr) << "the hero came back";
}

// The big skill earns a combo and kills the only enemy of the first wave with the same blow. The
// combo must not carry over to the enemy of the second wave.
TEST_F(ChainSkillTest, AComboOwedWhenTheWaveEndsIsDropped) {
    Own(10001, 10002);
    battle->battleType = BattleType::Normal;
    Fighter lead = Fighting(1, true, 10001);
    lead->mainLowHeroList.clear();
    lead->attrBase.Set(AttributeType::hit, 1e6f); // the big skill cannot miss
    Fighting(1, false, 10003, 1);                 // and ends the first wave
    HeroData next(10004, 1, 1, 0, 0);
    // The second wave's enemy is built by hand with its turn, its fid of 201 and an attack skill,
    // then added. Its large health keeps the battle going long enough for a second act.
    auto second = std::make_shared<FighterData>(1, next, false);
    second->turn = 2;
    second->fid = 201;
    second->hp = second->hpMax = 1e6f;
    second->attackData = SkillData::Get(20001, 1);
    manager->AddFight(second);
    battle->battleIndexMax = 2;
    BattleManager::battleAuto = true;
    manager->AddBig(lead);
    manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
    // Needs both conditions: the second wave must have begun, and an act after the big skill must
    // exist to be compared.
    RunUntil([&] { return trace.Of<trace::Wave>().size() == 2 && trace.Of<trace::Act>().size() >= 2; });
    BattleManager::battleAuto = false;
    const std::vector<trace::Act> acts = trace.Of<trace::Act>();
    ASSERT_GE(acts.size(), 2u);
    EXPECT_EQ(acts[0].flow, FlowType::Big);
    EXPECT_EQ(trace.Of<trace::Wave>().size(), 2u);
    EXPECT_NE(acts[1].flow, FlowType::Chain) << "the next wave starts without the combo";
    EXPECT_TRUE(chains.empty());
}

// The record's numbers run on from hit to hit: 900 - 40 = 860 for 101 after the big skill, then
// 860 - 40 = 820, and 800 - 50 = 750 for 102. The final checks expect these recorded values, with
// 990 for the caster.
TEST_F(ChainSkillTest, AReplayedChainFlowCastsOnTheRecordsTargetsWithoutAPick) {
    W::Flow big = Strike(1, 1000, {Hit(101, -40, 860)}, 50001);
    big.type = static_cast<uint8_t>(FlowType::Big);
    W::Flow chain = Strike(1, 990, {Hit(101, -40, 820), Hit(102, -50, 750)}, 20005);
    // Names the assistant 10002, of whom the player has no record here, so the skill has to come
    // from the flow itself.
    chain.chainHeroRid = 10002;
    Keep(BattleType::Arena, W::Pvp(4, true,
                                   {Ours({Hero(1, 10001, 1000, {{50001, 1}})}),
                                    Theirs({Hero(1, 10003, 900), Hero(2, 10004, 800)})},
                                   {{big, chain}}));
    BattleManager::GoFightAgain(0, BattleType::Arena, 0, nullptr);
    RunUntil();
    ASSERT_TRUE(Ended());
    const std::vector<trace::Act> acts = trace.Of<trace::Act>();
    ASSERT_EQ(acts.size(), 2u);
    EXPECT_EQ(acts[1].flow, FlowType::Chain);
    EXPECT_EQ(acts[1].skill, 20005) << "without the player's record of the assistant, the recorded skill";
    EXPECT_EQ(acts[1].targets, (std::vector<int32_t>{101, 102}));
    EXPECT_EQ(focuses, 0) << "nobody is asked to pick";
    EXPECT_EQ(Hp(1), 990);
    EXPECT_EQ(Hp(101), 820);
    EXPECT_EQ(Hp(102), 750);
}

// Prepares the assistants of one hero for both sides. Both look in the player's own records, so
// the results under keys 2 and 102 are the same.
TEST_F(ChainSkillTest, OnlyAssistantsThePlayerHasArePrepared) {
    Own(10002)->assistSkill = 20003;
    HeroData hd(10001, 1, 1, 0, 0);
    hd.assistantHeroOne = 10002;
    hd.assistantHeroTwo = 10004; // not the player's
    manager->AddChainComboHero(2, hd, true);
    manager->AddChainComboHero(2, hd, false);
    for (int32_t key : {2, 102}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(battle->chainComboHero.contains(key));
        const BattleData::Fighters& list = battle->chainComboHero.at(key);
        // The list keeps a slot for each assistant, with null for the one the player lacks, so a
        // position still tells the first from the second and readers must check for null.
        ASSERT_EQ(list.size(), 2u);
        ASSERT_NE(list[0], nullptr);
        EXPECT_EQ(list[0]->rid, 10002);
        EXPECT_EQ(list[0]->hp, 1);
        EXPECT_EQ(list[0]->assistSkillData->id, 20003);
        EXPECT_TRUE(list[0]->assistSkillData->isBig);
        EXPECT_EQ(list[1], nullptr);
    }
}

} // namespace
} // namespace Devozaz::test
