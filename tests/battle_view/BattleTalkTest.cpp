// A battle's talks: a monster's lines drawn for a moment, task talks read from their text, and the
// talk window that holds a wave's opening until the dialogue is read or skipped.
#include "tests/battle/BattleRulesFixture.h"

#include "src/battle_view/GameUIBattleTalk.h"
#include "src/data/PlayerData.h"

#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"

#include <optional>
#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

constexpr int32_t kStrike = 29001;

// What EVENT_TALK and EVENT_UIHIDE said.
class TalkEars : public eng::Component {
public:
    std::vector<std::string> said;
    std::vector<bool> hidden;
    // The text is the second argument of the event; the speaker and the duration are ignored here.
    void OnTalk(const eng::Objs& a) { said.push_back(std::any_cast<std::string>(a.at(1))); }
    void OnHide(const eng::Objs& a) { hidden.push_back(std::any_cast<bool>(a.at(0))); }
};

class BattleTalkTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        // Text -40003 reads "{SELF}", the mark that stands for the player in a talk's list of
        // names.
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40003, "{SELF}"}});
        ears = root->AddComponent<TalkEars>();
        manager->AddEvent(BattleManager::EVENT_TALK, eng::Handler(ears, &TalkEars::OnTalk));
        manager->AddEvent(BattleManager::EVENT_UIHIDE, eng::Handler(ears, &TalkEars::OnHide));
    }

    // A monster of our foes with lines [Die 100 %, Hit 50 % "a|b", Hit 50 % "c"].
    Fighter Speaker() {
        // The three lists run in parallel: entry i of each makes up one line, so they must stay
        // the same length. A "|" inside a text separates variants of that line.
        Fighter f = Add(101);
        f->talkIF = {TalkIF::Die, TalkIF::Hit, TalkIF::Hit};
        f->talkProbability = {1.0f, 0.5f, 0.5f};
        f->talk = {"dies", "a|b", "c"};
        return f;
    }

    // One fighter a side; ours strikes first and ends the wave.
    void StandTwo() {
        // Speed 20 against 10 gives fid 1 the first strike.
        for (int32_t fid : {1, 101}) {
            Fighter f = Add(fid, {{AttributeType::speed, fid == 1 ? 20.0f : 10.0f}, {AttributeType::attack, 1e6f},
                                  {AttributeType::hit, 10000}}, 100);
            auto sd = Skill(SkillType::Physics, 10000, 0, kStrike);
            sd->targetType = SkillTargetType::Enemy;
            sd->targetRange = SkillTargetRange::One;
            sd->functionPart.endTime = 0.3f;
            f->attackData = sd;
        }
        // One wave in all, so the battle is over when this one falls.
        battle->battleIndexMax = 1;
        battle->enemyWave = {battle->enemy};
    }
    // Runs the virtual clock until the battle ends or nothing is due before `seconds` more; a first
    // frame lets a routine that waited on a condition see it change.
    void RunFor(double seconds) {
        eng::World::Current().Tick(0);
        const double until = eng::Time::timeAsDouble() + seconds;
        // Jumps from one due moment to the next instead of ticking small frames. While a talk
        // holds the wave, nothing may be due, and the loop then leaves before the time is up.
        while (trace.Of<trace::End>().empty() && eng::Time::timeAsDouble() < until &&
               eng::World::Current().TickToNextDue()) {
        }
    }
    GameUIBattleTalk* Window() {
        // The template must be registered before it can be instantiated by name.
        RegisterBattleTalkTemplate();
        eng::Templates::Instantiate(GameUIBattleTalk::TemplateName, root);
        return GameUIBattleTalk::instance();
    }
    // A missing label gives a readable mismatch in the expectation instead of a crash.
    static std::string TextOf(const eng::Ref<eng::ui::Label>& l) { return l ? l->text() : "(none)"; }

    TalkEars* ears = nullptr;
};

TEST_F(BattleTalkTest, AMomentPicksAmongItsOwnLinesThenDrawsTheChanceThenAVariant) {
    struct Case {
        const char* name;
        TalkIF moment;
        std::vector<float> draws;
        std::vector<std::string> said;
        std::vector<std::string> rolls;
    };
    // The draws are used in order. For Hit, 0.2 lies in the lower half and picks the first of two
    // lines, 0.4 is below its chance of 0.5, and 0.1 picks "a" from "a|b". A draw of 0.5 fails
    // that chance, so the comparison is strict, and no variant is drawn after it. The lone variant
    // "c" still uses up a draw.
    const std::vector<Case> cases = {
        {"first Hit line, first variant", TalkIF::Hit, {0.2f, 0.4f, 0.1f}, {"a"}, {"talk 101>0 0 yes"}},
        {"first Hit line, second variant", TalkIF::Hit, {0.4f, 0.0f, 0.9f}, {"b"}, {"talk 101>0 0 yes"}},
        {"second Hit line", TalkIF::Hit, {0.6f, 0.3f, 0.5f}, {"c"}, {"talk 101>0 0 yes"}},
        {"the chance fails at its own value", TalkIF::Hit, {0.9f, 0.5f}, {}, {"talk 101>0 0 no"}},
        {"one line: no pick, a sure chance", TalkIF::Die, {0.99f, 0.0f}, {"dies"}, {"talk 101>0 0 yes"}},
        {"a sure chance fails only at 1", TalkIF::Die, {1.0f}, {}, {"talk 101>0 0 no"}},
        {"no line for the moment, no draw", TalkIF::Kill, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fighter f = Speaker();
        ears->said.clear();
        trace.events.clear();
        // Fixes the random numbers for this case, and with them the count checked at the end.
        BattleRandom::UseDraws(c.draws);
        manager->TriggleTalk(c.moment, f.get());
        EXPECT_EQ(ears->said, c.said);
        std::vector<std::string> chances;
        // Keeps the chance rolls alone; other kinds of roll in the trace are not part of this
        // check.
        for (const std::string& r : Rolls())
            if (r.rfind("talk ", 0) == 0)
                chances.push_back(r);
        EXPECT_EQ(chances, c.rolls);
        EXPECT_EQ(BattleRandom::Count(), c.draws.size()) << "every draw given is used, none more";
        // The next case adds fid 101 again and must find the field empty.
        Battle().allFighters.clear();
        Battle().enemy.clear();
    }
}

TEST_F(BattleTalkTest, TaskTalksAreKeyAndIdPairsAndAnEmptyTextKeepsThem) {
    // Read two by two: "1B" with 2 is kept, "2E" is dropped because x is not a number, and "3B"
    // because no id follows it.
    manager->InitTaskTalk("1B,2,2E,x,3B");
    ASSERT_TRUE(Battle().battleTalk);
    EXPECT_EQ(*Battle().battleTalk, (std::map<std::string, int32_t>{{"1B", 2}}));
    manager->InitTaskTalk("");
    EXPECT_EQ(*Battle().battleTalk, (std::map<std::string, int32_t>{{"1B", 2}}));
}

TEST_F(BattleTalkTest, AWaveBeginTalkHoldsANormalStageUntilTheWindowCloses) {
    // "@" separates the pages and the columns match by position. Page one is the npc's, with text
    // -40011 and name -40001. Page two has "{SELF}" for a name and "0" for a prefab, which makes
    // it the player's.
    LoadTable(XmlType::npcTalkTemplate,
              {{2, {{"talk_i18n", "-40011@-40012"}, {"name_i18n", "-40001@-40003"}, {"npcprefab", "Npc1001@0"}}}});
    std::shared_ptr<PlayerData> player = NewPlayer();
    player->name = "Wanderer";
    GameUIBattleTalk* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->IsShow());
    StandTwo();
    // "1B" is the key for the beginning of wave 1, and 2 is the id of the talk row loaded above.
    manager->InitTaskTalk("1B,2");
    manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
    // Half a minute of game time with no turn shows that the wave is held, not merely slow.
    RunFor(30);
    EXPECT_TRUE(trace.Of<trace::Turn>().empty()) << "the wave waits for the talk";
    EXPECT_TRUE(manager->isTaskTalk);
    ASSERT_TRUE(w->IsShow());
    EXPECT_EQ(ears->hidden, (std::vector<bool>{false, true})) << "the battle screen slides away for the talk";
    EXPECT_TRUE(w->rootNpcSay->activeSelf());
    EXPECT_FALSE(w->rootMySay->activeSelf());
    EXPECT_EQ(TextOf(w->npcName), "L-40001");
    EXPECT_EQ(TextOf(w->npcSay), "L-40011");

    w->ButtonNext();
    EXPECT_TRUE(w->rootMySay->activeSelf());
    EXPECT_FALSE(w->rootNpcSay->activeSelf());
    EXPECT_EQ(TextOf(w->myName), "Wanderer");
    EXPECT_EQ(TextOf(w->mySay), "L-40012");
    EXPECT_FALSE(w->list[1].roleName) << "\"{SELF}\" names nobody";
    EXPECT_FALSE(w->list[1].sprite) << "\"0\" is the player's hero";

    // On the last page the same button closes the window and clears isTaskTalk, the flag the wave
    // is waiting on.
    w->ButtonNext();
    EXPECT_FALSE(w->IsShow());
    EXPECT_FALSE(manager->isTaskTalk);
    RunFor(30);
    EXPECT_FALSE(trace.Of<trace::Turn>().empty()) << "the wave goes on once the talk is over";
}

TEST_F(BattleTalkTest, ASkippedTalkReleasesTheWaveAndOtherKindsNeverLookUpTheBeginTalk) {
    struct Case {
        const char* name;
        BattleType kind;
        bool talks;
    };
    // Both passes have the same talk row and the same task text, so the battle's kind alone
    // decides whether the window opens.
    for (const Case& c : {Case{"a Normal stage, skipped", BattleType::Normal, true},
                          Case{"a trial", BattleType::Trial, false}}) {
        SCOPED_TRACE(c.name);
        if (c.kind != BattleType::Normal) {
            TearDown();
            // The trace is emptied between the fixtures, because turns left from the first pass
            // would satisfy the final check of the second.
            trace.events.clear();
            SetUp();
        }
        LoadTable(XmlType::npcTalkTemplate, {{2, {{"talk_i18n", "-40011@-40012"}, {"npcprefab", "Npc1001@0"}}}});
        GameUIBattleTalk* w = Window();
        ASSERT_NE(w, nullptr);
        StandTwo();
        // Must be set before the routine starts, since the kind is what decides whether the talk
        // is looked up.
        battle->battleType = c.kind;
        manager->InitTaskTalk("1B,2");
        manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
        RunFor(30);
        EXPECT_EQ(w->IsShow(), c.talks);
        // Skipping happens on the first of two pages, so it has to drop the unread page and still
        // release the wave.
        if (c.talks)
            w->ButtonJump();
        EXPECT_FALSE(w->IsShow());
        EXPECT_FALSE(manager->isTaskTalk);
        RunFor(30);
        EXPECT_FALSE(trace.Of<trace::Turn>().empty());
    }
}

} // namespace
} // namespace Devozaz::test
