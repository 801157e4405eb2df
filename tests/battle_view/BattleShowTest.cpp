// The opening show battle played from a script table: its fighters and steps, the timing of each
// step kind, what a skill step does to the attacker's power, the boss's entrance, and scripts the
// table gets wrong, which must still reach the end of the battle.
#include "tests/battle/BattleRulesFixture.h"
#include "tests/support/SampleTables.h"

#include "src/app/GameData.h"
#include "src/battle/Battle.h"
#include "src/battle_view/CameraManager.h"
#include "src/battle_view/show/BattleShow.h"
#include "src/campaign/GuideManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

#include <string>
#include <utility>
#include <vector>

namespace Devozaz::test {
namespace {

// What EVENT_TALK said, by whom, for how long and when.
class ShowEars : public eng::Component {
public:
    // The at field is the game time at which the event arrived, which lets the tests measure when
    // a step began.
    struct Line {
        int32_t fid;
        std::string text;
        float seconds;
        double at;
    };
    std::vector<Line> lines;
    std::vector<int32_t> plots;
    // any_cast needs the exact type and throws otherwise, so this also pins the event's arguments:
    // a raw FighterData pointer, a std::string and a float.
    void OnTalk(const eng::Objs& a) {
        lines.push_back({std::any_cast<FighterData*>(a.at(0))->fid, std::any_cast<std::string>(a.at(1)),
                         std::any_cast<float>(a.at(2)), eng::Time::timeAsDouble()});
    }
    void OnPlot(const eng::Objs& a) { plots.push_back(std::any_cast<int32_t>(a.at(0))); }
};

using Steps = std::vector<std::pair<int32_t, std::string>>;

class BattleShowTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        LoadSampleTables();
        SetNamedLanguageTexts(-60000, LastTextId); // the sample rows' names too
        battle->battleType = BattleType::Show;
        ears = root->AddComponent<ShowEars>();
        manager->AddEvent(BattleManager::EVENT_TALK, eng::Handler(ears, &ShowEars::OnTalk));
        // The plot event's number is the value of row 6 negated: "20123" gives -20123. A change to
        // that row in Prepare must be made here too.
        manager->AddEvent(-20123, eng::Handler(ears, &ShowEars::OnPlot));
        // Set to Battle so that a later Main can be put down to the show's ending.
        GameData::gameNextState = GameState::Battle;
    }

    // The rows before the script, then these steps by id; the show is prepared on them.
    BattleShow* Prepare(const Steps& steps, bool withHead = true) {
        // Rows 1 to 6 set the stage. Row 1 gives map and site pairs, row 2 our heroes as id and
        // hit points, row 3 the enemies. "10001,3000|10003,2800" becomes fids 1 and 2, and the
        // enemies become 101 and 102. The script's own rows start at 100.
        std::vector<TableRow> rows;
        if (withHead)
            rows = {{1, {{"value", "Map_Battle01,1,Map_Battle01,2"}}},
                    {2, {{"value", "10001,3000|10003,2800"}}},
                    {3, {{"value", "60001,900|60001,800"}}},
                    {4, {{"value", ""}}},
                    {5, {{"value", "Effect_chuchang01"}}},
                    {6, {{"value", "20123"}}}};
        for (const auto& [id, value] : steps)
            rows.push_back({id, {{"value", value}}});
        LoadTable(XmlType::BattleShow, rows);
        // The show reads the table while it is being prepared, so the rows must be loaded first.
        manager->PrepareShow();
        // A plain pointer to a show the battle holds. The battle lets go of it when the script
        // ends, so it must not be used after Ended() is true.
        return battle->battleShow.Get();
    }
    // The script as a run from row 100.
    BattleShow* Script(const std::vector<std::string>& steps) {
        Steps s;
        // The ids must run on without a gap, since the script stops at the first missing row: step
        // 0 is row 100, step 1 row 101.
        for (size_t i = 0; i < steps.size(); ++i)
            s.emplace_back(100 + static_cast<int32_t>(i), steps[i]);
        return Prepare(s);
    }
    bool Ended() const { return !battle->battleShow; }
    Fighter At(int32_t fid) const {
        const Fighter* f = battle->allFighters.Find(fid);
        // Null when nobody has the fid.
        return f ? *f : nullptr;
    }
    // Frames of 10 ms of game time.
    static void RunFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame. Without it a product just below a whole number
        // would be cut down and lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i)
            eng::World::Current().Tick(0.01);
    }

    ShowEars* ears = nullptr;
};

TEST_F(BattleShowTest, TheScriptIsTheRunFromRowOneHundredAndTheFightersFollowTheSides) {
    // Row 102 is left out on purpose: the script ends at the gap and row 103 is not part of it.
    BattleShow* show = Prepare({{100, "2|1|1|30001"}, {101, "4|1"}, {103, "2|2|1|30003"}});
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->flow, (std::vector<std::string>{"2|1|1|30001", "4|1"}));
    std::vector<int32_t> fids;
    for (const auto& [fid, fd] : battle->allFighters)
        fids.push_back(fid);
    EXPECT_EQ(fids, (std::vector<int32_t>{1, 2, 101, 102}));
    EXPECT_TRUE(At(1)->main);
    EXPECT_FALSE(At(2)->main);
    EXPECT_EQ(At(1)->attrBase.Get(AttributeType::hp), 3000);
    EXPECT_EQ(At(1)->hp, 3000) << "a hero of level 0 keeps the script's hit points";
    EXPECT_EQ(At(102)->hp, 800);
    EXPECT_EQ(At(102)->type, FighterType::Hero);
    ASSERT_TRUE(At(1)->bigSkillData);
    EXPECT_EQ(At(1)->bigSkillData->id, 50001); // the hero row's slaySkill
    EXPECT_EQ(battle->levelName, "Map_Battle01");
    EXPECT_EQ(battle->battleSites, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(show->EVENT_TASKTALK, -20123);
    ASSERT_EQ(battle->enemyWave.size(), 1u);
    EXPECT_EQ(battle->enemyWave[0].size(), 2u);
}

TEST_F(BattleShowTest, TalkAndBlackStepsHandOverAfterTheirTime) {
    // The speakers and the texts of a talk step are matched by position, so fid 1 says 30001 and
    // fid 101 says 30002, both at the start of the step.
    BattleShow* show = Script({"2|1,101|2.5|30001,30002", "4|1", "2|2|1|30003"});
    const double start = eng::Time::timeAsDouble();
    show->NextStep();
    RunFor(10);
    // An ASSERT, because the lines are indexed below and a missing one would read past the end.
    ASSERT_EQ(ears->lines.size(), 3u);
    EXPECT_EQ(ears->lines[0].fid, 1);
    EXPECT_EQ(ears->lines[0].text, "L-30001");
    EXPECT_EQ(ears->lines[1].fid, 101);
    EXPECT_EQ(ears->lines[1].text, "L-30002");
    for (int i : {0, 1}) {
        EXPECT_FLOAT_EQ(ears->lines[static_cast<size_t>(i)].seconds, 2.5f);
        // The tolerance of 0.02 s is two of RunFor's frames.
        EXPECT_NEAR(ears->lines[static_cast<size_t>(i)].at - start, 0, 0.02);
    }
    // The black step began at 2.5 s and hands over twice its second later.
    EXPECT_NEAR(ears->lines[2].at - start, 4.5, 0.02);
    EXPECT_TRUE(Ended());
}

TEST_F(BattleShowTest, OnlyABigSkillStepEmptiesTheAttackersPower) {
    struct Case {
        int32_t flowType;
        float powerAfter;
    };
    // The two cases differ in the flow type alone: 13 marks the skill as big and empties the
    // power, 14 leaves the 40 as it is.
    for (const Case& c : {Case{13, 0}, Case{14, 40}}) {
        SCOPED_TRACE(c.flowType);
        // A skill step reads kind 1, attacker, skill, flow type, targets and hurt values. The hurt
        // is written as a negative number and keeps its sign in the flow.
        BattleShow* show = Script({"1|1|20001|" + std::to_string(c.flowType) + "|101|-300"});
        At(1)->power = 40;
        // No frame is run after this call, so the power and the flow's data are checked as
        // NextStep itself leaves them.
        show->NextStep();
        EXPECT_FLOAT_EQ(At(1)->power, c.powerAfter);
        EXPECT_EQ(manager->nowFlowInfo.attack, At(1));
        ASSERT_TRUE(manager->nowFlowInfo.hurt);
        ASSERT_EQ(manager->nowFlowInfo.hurt->size(), 1u);
        EXPECT_FLOAT_EQ((*manager->nowFlowInfo.hurt)[0].hurtValue, -300);
        EXPECT_EQ(manager->nowFlowInfo.skill->isBig, c.flowType == 13);
        // The flow that was just started is still under way. It is stopped before the fixture is
        // rebuilt, and the closing SetUp leaves a battle for googletest's own TearDown.
        manager->StopAllRoutines();
        TearDown();
        SetUp();
    }
}

TEST_F(BattleShowTest, ASkillStepDealsTheRecordedDamageAndHandsOverWhenTheFlowEnds) {
    // The optional seventh field is a buff, put on the target as soon as the step starts. The
    // recorded -300 takes fid 101 from 900 to 600.
    BattleShow* show = Script({"1|1|20001|14|101|-300|50001", "2|2|1|30003"});
    show->NextStep();
    EXPECT_FALSE(At(101)->buffList.empty()) << "the step's buff";
    RunFor(10);
    EXPECT_FLOAT_EQ(At(101)->hp, 600);
    EXPECT_FLOAT_EQ(At(1)->hp, 3000) << "the attacker keeps its hit points";
    ASSERT_EQ(ears->lines.size(), 1u) << "the talk after the skill";
    EXPECT_EQ(ears->lines[0].fid, 2);
    EXPECT_TRUE(Ended());
}

TEST_F(BattleShowTest, AChangeStepBringsTheBossUnderTheOldFidAndStartsTheNextWave) {
    // A change step names the fid to replace, the newcomer's id and its hit points. The boss takes
    // over fid 102 and its site 2.
    BattleShow* show = Script({"5|102|60002|5000"});
    show->NextStep();
    RunFor(2.4);
    EXPECT_EQ(At(102)->rid, 60001) << "the effect plays for 2.5 s first";
    // 2.4 s and 0.2 s together make 2.6 s, just past the 2.5 s of the effect.
    RunFor(0.2);
    Fighter boss = At(102);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->rid, 60002);
    EXPECT_EQ(boss->site, 2);
    EXPECT_EQ(boss->type, FighterType::Boss);
    EXPECT_FLOAT_EQ(boss->hp, 5000);
    EXPECT_FLOAT_EQ(boss->volume, 2);
    EXPECT_EQ(battle->battleIndex, 2);
    ASSERT_EQ(battle->enemyWave.size(), 2u);
    EXPECT_EQ(battle->enemyWave[1], (BattleManager::Fighters{boss}));
    // Fid 101 belonged to the first wave, so the second one holds the boss alone.
    EXPECT_EQ(battle->enemy, (BattleManager::Fighters{boss})) << "the next wave is prepared";
}

TEST_F(BattleShowTest, ABigSkillOnTheBossSiteFinishesAndTheScriptEnds) {
    Battle::BuildScene();
    eng::Ref<eng::GameObject> scene = eng::GameObject::Find(Battle::SceneName);
    ASSERT_TRUE(scene);
    scene->AddComponent<CameraManager>();
    // The change comes first, so by the time fid 1 uses its big skill, fid 102 is already the
    // boss. The 30 s leave ample time for both steps.
    BattleShow* show = Script({"5|102|60002|5000", "1|1|50001|13|102|-1200"});
    show->NextStep();
    RunFor(30);
    // The message is built just when the expectation fails, which means the show still exists and
    // its index can be read.
    EXPECT_TRUE(Ended()) << "step " << show->index;
    // Destroyed at once, so that a later search for the scene by name does not find this one.
    eng::Object::DestroyImmediate(scene.Get());
}

TEST_F(BattleShowTest, AnEmptyScriptEndsTheBattleAtTheFirstStepAndSoDoesAGuideWithoutARow) {
    for (const std::vector<std::string>& script : {std::vector<std::string>{}, {"3|9001"}}) {
        SCOPED_TRACE(script.size());
        BattleShow* show = Script(script);
        // No frame is run: both scripts must end the battle inside this very call.
        show->NextStep();
        EXPECT_TRUE(Ended());
        EXPECT_EQ(GameData::gameNextState, GameState::Main);
        TearDown();
        SetUp();
    }
}

TEST_F(BattleShowTest, APlotTalkWaitsUntilTheDialogueCloses) {
    BattleShow* show = Script({"6|7"});
    show->NextStep();
    // A second passes with the dialogue open to show that time alone does not move the script on.
    RunFor(1);
    EXPECT_EQ(ears->plots, (std::vector<int32_t>{7}));
    EXPECT_TRUE(manager->isTaskTalk);
    EXPECT_FALSE(Ended());
    // No talk window exists in this test, so the flag is cleared by hand. The frames that follow
    // let the waiting step notice it.
    manager->SetTaskTalk(false);
    RunFor(1);
    EXPECT_TRUE(Ended());
}

TEST_F(BattleShowTest, AStepTheTableGetsWrongIsLoggedAndTheBattleStillEnds) {
    // Nearly every entry spoils one thing in a step that would otherwise run. The fighters are 1,
    // 2, 101 and 102, which is why 7 and 103 name nobody.
    const std::vector<std::string> bad = {
        "1|1|20001",                  // too few fields
        "1|x|20001|14|101|-5",        // a fid that is not a number
        "1|7|20001|14|101|-5",        // nobody has fid 7
        "1|1|20001|14|101,102|-5",    // fewer hurt values than targets
        "1|1|20001|14|101|much",      // a hurt value that is not a number
        "1|1|99999|14|101|-5",        // a skill without a row
        "2|1|soon|30001",             // seconds that are not a number
        "4",                          // a black step without its seconds
        "5|103|60002|5000",           // a change of nobody
        "6|plot",                     // a plot that is not a number
        "9|1",                        // no such kind
        "",                           // nothing at all
    };
    for (const std::string& step : bad) {
        SCOPED_TRACE(step);
        // A capture for each step, made before the script is prepared, so a message logged for an
        // earlier step cannot satisfy this one.
        eng::LogCapture log;
        BattleShow* show = Script({step});
        show->NextStep();
        RunFor(5);
        EXPECT_TRUE(Ended());
        EXPECT_TRUE(log.Contains("the show battle")) << "the fault is logged";
        manager->StopAllRoutines();
        TearDown();
        SetUp();
    }
}

TEST_F(BattleShowTest, MissingRowsBeforeTheScriptAreLoggedAndTheScriptStillRuns) {
    eng::LogCapture log;
    // Without the first six rows there are no fighters, and a black step needs none. Its 0.5 s
    // count twice, so it is over after 1 s, within the 2 s run below.
    BattleShow* show = Prepare({{100, "4|0.5"}}, false);
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(battle->allFighters.empty());
    EXPECT_TRUE(log.Contains("row 1 is missing"));
    EXPECT_TRUE(log.Contains("row 6 is missing"));
    show->NextStep();
    RunFor(2);
    EXPECT_TRUE(Ended());
}

} // namespace
} // namespace Devozaz::test
