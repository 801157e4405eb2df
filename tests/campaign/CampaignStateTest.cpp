// The campaign state the server sends at entering the world: the stage states and chests of
// 22000 with the opening rule after it, the field states of 22030, the day's reset of runs, the
// stars and the item-source index, and replies that do not match the tables.
#include "tests/campaign/PushFixture.h"

#include "src/app/TimeManager.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/data/PlayerData.h"

#include <functional>

namespace Devozaz::test {
namespace {

using namespace std::chrono_literals;

// One stage as 22000 carries it: three bytes in this order. The handler stores state minus one as
// difficulty, so 2 becomes 1, 1 becomes 0 and the closed state 0 becomes -1. The runs end up in
// curCount and the purchases in restNum.
struct StageRecord {
    uint8_t state, runs, bought;
};

class CampaignStateTest : public PushTest {
public: // the cases of the mismatch table check through the fixture
    // The order matters: the chapters that Build makes take their name, chests and stages from the
    // tables and texts, so these must be loaded first.
    void SetUp() override {
        PushTest::SetUp();
        // Chapter 1: stages 101, 102, a field slot, 103; elite 901, 902, 903. Chapter 2: 201.
        LoadTable(XmlType::chapterTemplate,
                  {{1, {{"name_i18n", "-50811"}, {"star", "0"}, {"bgImg", "map01"}, {"drop", "2|3|4"},
                        {"dupList", "101,102,103"}, {"heroDupList", "901,902,903"}}},
                   {2, {{"name_i18n", "-50811"}, {"star", "3"}, {"bgImg", "map02"}, {"drop", "5|6|7"},
                        {"dupList", "201"}, {"heroDupList", ""}}}});
        // The four lists run in parallel, one position for each map entry. The passID 0 at
        // position 2 is the field slot, so stage 103 is entry 3 on the map although it is the
        // third id in "dupList".
        LoadTable(XmlType::passPointTemplate, {{1, {{"type", "1@1@3@2"}, {"x", "1@2@3@4"}, {"y", "5@6@7@8"},
                                                    {"passID", "101@102@0@103"}}},
                                               {2, {{"type", "1"}, {"x", "1"}, {"y", "1"}, {"passID", "201"}}}});
        LoadTable(XmlType::heroPassPointTemplate,
                  {{1, {{"type", "1@1@1"}, {"x", "1@2@3"}, {"y", "1@2@3"}, {"passID", "901@902@903"}}}});
        // Hours of one cycle by field level, starting at level 1: field 7 runs two hours at level
        // 1 and four at level 2. Stage 101 owns field 7 and stage 102 field 8 through "mineId".
        LoadTable(XmlType::mineTemplate, {{7, {{"time", "2@4"}}}, {8, {{"time", "1"}}}});
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-50811, "Chapter One"}});
        StageTable(0);
        Build();
    }

    // A reply reaches its handler as the request's own, which then takes itself off.
    void Answer(int16_t id, Body body) {
        // The handler takes itself off after one reply, so it is registered anew for every
        // delivery. Any id other than 22000 gets the 22030 handler; a third reply type needs its
        // own branch here.
        net->AddEvent(id, eng::Handler(id == 22000 ? &GameUIChoosePass::Net22000_CallBack
                                                   : &GameUIChoosePass::Net22030_CallBack));
        Deliver(id, std::move(body));
    }

    // Stages 103 and 903 wait behind the story gate given.
    void StageTable(int32_t gate) {
        const std::string g = std::to_string(gate);
        // Stage 101 names item 5002 in two drop lists and stage 103 names 5003 in three, which
        // gives the item-source index duplicates to drop. Follow a call with Build, so that the
        // stages under test come from the new rows.
        LoadTable(XmlType::duplicateTemplate,
                  {{101, {{"question", "0"}, {"mineId", "7"}, {"showDrop1", "5001,5002"}, {"showDrop2", "5002"}}},
                   {102, {{"question", "0"}, {"mineId", "8"}, {"showDrop1", "5002"}, {"recommend1", "900"}}},
                   {103, {{"question", g}, {"showDrop1", "5003"}, {"showDrop2", "5003"}, {"showDrop3", "5003"}}},
                   {201, {{"question", "0"}}},
                   {901, {{"question", "0"}}},
                   {902, {{"question", "0"}}},
                   {903, {{"question", g}}}});
    }

    // Starts over with a new player and untouched chapters, so nothing from an earlier reply or
    // quest remains. Chapter 2 gets no elite counterpart, which one of the mismatch cases relies
    // on.
    void Build() {
        player = NewPlayer();
        player->chapterList = {std::make_shared<ChapterData>(1, false), std::make_shared<ChapterData>(2, false)};
        player->heroChapterList = {std::make_shared<ChapterData>(1, true)};
    }

    // Call this after Build, which replaces the player and would lose the quest. The opening rule
    // compares this id with the stage's gate.
    void MainQuest(int32_t id) {
        auto q = std::make_shared<QuestionData>();
        q->id = id;
        q->type = QuestionType::Main;
        player->questionList.Set(id, q);
    }

    // Writes a count byte, then the records. An empty list still writes its zero count, which the
    // reply needs to stay aligned.
    static void Stages(Body& b, std::initializer_list<StageRecord> stages) {
        b.Byte(static_cast<uint8_t>(stages.size()));
        for (const StageRecord& s : stages)
            b.Byte(s.state).Byte(s.runs).Byte(s.bought);
    }

    // The fixture of two chapters: stages in states 2, 1, 0 with runs and buys, chests 1, 0, 0,
    // lock 0; chapter 2 untouched and its lock byte of no next chapter.
    static Body TwoChapters() {
        // The layout is a chapter count, then for each chapter the normal stages, the elite
        // stages, three chest bytes and one lock byte. The lock byte speaks of the chapter after
        // it, not of its own.
        Body b(22000);
        b.Byte(2);
        Stages(b, {{2, 4, 1}, {1, 2, 0}, {0, 0, 0}});
        Stages(b, {{2, 1, 0}, {1, 0, 0}, {0, 0, 0}});
        b.Byte(1).Byte(0).Byte(0).Byte(0);
        Stages(b, {{0, 0, 0}});
        Stages(b, {});
        b.Byte(0).Byte(0).Byte(0).Byte(1);
        return b;
    }

    // Both indexes count from zero, and entry counts map positions including the field slot:
    // Main(0, 2) is the slot and Main(0, 3) is stage 103. Take the reference again after Build,
    // which replaces the objects.
    PassData& Main(size_t chapter, size_t entry) { return *player->chapterList[chapter]->passList[entry]; }
    // The elite map has no field slot, so entries 0 to 2 are stages 901 to 903.
    PassData& Elite(size_t entry) { return *player->heroChapterList[0]->passList[entry]; }

    std::shared_ptr<PlayerData> player;
};

TEST_F(CampaignStateTest, ChaptersAreBuiltFromTheTables) {
    const ChapterData& one = *player->chapterList[0];
    EXPECT_EQ(one.name, "Chapter One");
    EXPECT_EQ(one.map, "map01");
    // The three parts of "2|3|4" fill the chest ids in this order.
    EXPECT_EQ(std::vector<int32_t>({one.tongDropId, one.yinDropId, one.jinDropId}), (std::vector<int32_t>{2, 3, 4}));
    // A normal chapter starts closed and waits for a 22000 reply, while an elite chapter is open
    // from its construction.
    EXPECT_FALSE(one.isOpen);
    EXPECT_TRUE(player->heroChapterList[0]->isOpen);
    EXPECT_EQ(player->chapterList[1]->openNum, 3);
    ASSERT_EQ(one.passList.size(), 4u);
    const PassData& slot = *one.passList[2];
    EXPECT_EQ(slot.boxPassData, one.passList[1]) << "a field slot carries the stage before it";
    EXPECT_EQ(slot.y, -7);
    // The slot keeps the passID 0 of its table entry, so a lookup of id 0 finds it.
    EXPECT_EQ(one.GetPass(0), one.passList[2]);
    // Stage 102 has "recommend1" alone; the columns that are absent add no entries, not zeros.
    EXPECT_EQ(one.passList[1]->bestFightNum, std::vector<int32_t>{900});
    EXPECT_EQ(one.MaxStarNum(), 6) << "closed stages count too";
    EXPECT_TRUE(one.passList[0]->isNormalPass);
    EXPECT_FALSE(Elite(0).isNormalPass);
    // The item-source index: each stage once per item, in table order.
    const auto* sources = player->itemPassDropDic.Find(5002);
    // Item 5002 appears twice under 101 and once under 102, yet the index holds two stages. The
    // assertion stops the test before a null result is dereferenced below.
    ASSERT_NE(sources, nullptr);
    ASSERT_EQ(sources->size(), 2u);
    EXPECT_EQ((*sources)[0]->id, 101);
    EXPECT_EQ((*sources)[1]->id, 102);
    EXPECT_EQ(player->itemPassDropDic.Find(5003)->size(), 1u);
}

TEST_F(CampaignStateTest, StageStatesChestsAndTheNextChapterFollowTheReply) {
    Main(0, 3).isOpen = true; // state 0 closes a stage that was open
    Answer(22000, TwoChapters());
    struct Expect {
        int32_t difficulty, curCount;
        uint8_t restNum;
        bool open;
    };
    const Expect normal[] = {{1, 4, 1, true}, {0, 2, 0, true}};
    for (size_t j = 0; j < 2; ++j) {
        const PassData& p = Main(0, j);
        EXPECT_EQ(p.difficulty, normal[j].difficulty) << j;
        EXPECT_EQ(p.curCount, normal[j].curCount) << j;
        EXPECT_EQ(p.restNum, normal[j].restNum) << j;
        EXPECT_EQ(p.isOpen, normal[j].open) << j;
    }
    // The opening rule opens this stage after the records are applied but leaves its difficulty at
    // -1, so an open stage need not have been passed.
    EXPECT_EQ(Main(0, 3).difficulty, -1);
    EXPECT_EQ(Elite(0).difficulty, 1);
    EXPECT_EQ(Elite(0).curCount, 1);
    EXPECT_EQ(Elite(1).difficulty, 0);
    const ChapterData& one = *player->chapterList[0];
    EXPECT_TRUE(one.isTongFinish);
    EXPECT_FALSE(one.isYinFinish);
    EXPECT_FALSE(one.isJinFinish);
    EXPECT_TRUE(one.isOpen);
    EXPECT_TRUE(player->chapterList[1]->isOpen) << "lock 0 unlocks the next chapter";
    // A stage is worth its difficulty plus one: 1 + 1 for stage 101, 0 + 1 for 102 and -1 + 1 for
    // 103.
    EXPECT_EQ(one.allStarNum(), 2 + 1) << "the opened third stage adds nothing yet";
    // The normal and the elite campaign each bring 2 + 1 stars; the untouched chapter 2 adds none.
    EXPECT_EQ(GameUIChoosePass::GetAllStarNum(), 3 + 3);
    EXPECT_EQ(GameUIChoosePass::GetLastPassData(), one.passList[3]);
    EXPECT_EQ(GameUIChoosePass::GetLastHeroPassData(), player->heroChapterList[0]->passList[2]);
    // Chapter 2 is open and stage 201 has no gate, yet it stays closed because stage 103 was the
    // one opened in this campaign.
    EXPECT_FALSE(Main(1, 0).isOpen) << "one stage a campaign per call";

    // A second reply on the same player: one chapter with one stage record, chests 2, 1, 1 and
    // lock 1. It shows that the chest and chapter flags are overwritten in both directions.
    Body locked(22000);
    locked.Byte(1);
    Stages(locked, {{2, 0, 0}});
    Stages(locked, {});
    locked.Byte(2).Byte(1).Byte(1).Byte(1);
    Answer(22000, std::move(locked));
    EXPECT_FALSE(player->chapterList[1]->isOpen) << "lock 1 closes it again";
    EXPECT_FALSE(one.isTongFinish) << "only 1 means taken";
    EXPECT_TRUE(one.isYinFinish);
}

TEST_F(CampaignStateTest, TheOpeningRuleReadsTheStoryGate) {
    struct Case {
        const char* name;
        int32_t gate;
        int32_t mainQuest; // 0: none
        bool normalOpens, eliteOpens;
    };
    // A gate of 0 lets the stage open. Otherwise the main quest id must be greater than the gate:
    // with gate 5, quest 6 opens and quest 5 does not. Without a main quest the campaigns differ:
    // the normal stage stays closed and the elite one opens.
    const Case cases[] = {
        {"no gate", 0, 0, true, true},
        {"gated, no main quest", 5, 0, false, true},
        {"main quest beyond the gate", 5, 6, true, true},
        {"main quest at the gate", 5, 5, false, false},
        {"main quest before the gate", 5, 3, false, false},
    };
    for (const Case& c : cases) {
        StageTable(c.gate);
        Build();
        if (c.mainQuest) MainQuest(c.mainQuest);
        Answer(22000, TwoChapters());
        EXPECT_EQ(Main(0, 3).isOpen, c.normalOpens) << c.name;
        EXPECT_EQ(Elite(2).isOpen, c.eliteOpens) << c.name;
        // Where stage 103 is held back by its gate, the rule stops there and does not go on to
        // open stage 201 in its place.
        EXPECT_FALSE(Main(1, 0).isOpen) << c.name;
    }
}

TEST_F(CampaignStateTest, AnEmptyStateOpensTheFirstStage) {
    // No records are applied, but the opening rule still runs: it opens the first chapter and the
    // first stage of each campaign, and stage 102 waits its turn.
    Answer(22000, Body(22000).Byte(0));
    EXPECT_TRUE(player->chapterList[0]->isOpen);
    EXPECT_TRUE(Main(0, 0).isOpen);
    EXPECT_FALSE(Main(0, 1).isOpen);
    EXPECT_TRUE(Elite(0).isOpen);
}

TEST_F(CampaignStateTest, FieldStates) {
    struct Case {
        const char* name;
        uint8_t level;
        bool built;
        int32_t elapsed;
        int32_t otherLv, otherNum, otherTime;
    };
    // The time left is the cycle less the elapsed time, with three seconds of grace: 7200 - (100 -
    // 3) = 7103. At level 2 the cycle is 14400, so 3600 elapsed leaves 14400 - 3597 = 10803.
    const Case cases[] = {
        {"100 s into a two-hour cycle", 1, true, 100, 1, 40, 7103},
        {"3 s or less: the full cycle", 1, true, 3, 1, 40, 7200},
        {"nothing elapsed", 1, true, 0, 1, 40, 7200},
        {"second level", 2, true, 3600, 2, 40, 4 * 3600 - 3597},
        {"not built: the level byte is dropped", 2, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The 9 makes a level that is not written show up. The player is kept between cases, so
        // the last one also proves that the 40 and the time of the case before are cleared.
        Main(0, 0).otherLv = 9;
        Body b(22030);
        b.Byte(1).Int(7).Byte(c.level).Byte(c.built ? 1 : 0);
        // A field that is not built has no amount or elapsed time in the reply; its record ends at
        // the built byte.
        if (c.built) b.Int(40).Int(c.elapsed);
        Answer(22030, std::move(b));
        EXPECT_EQ(Main(0, 0).otherLv, c.otherLv) << c.name;
        EXPECT_EQ(Main(0, 0).otherNum, c.otherNum) << c.name;
        EXPECT_EQ(Main(0, 0).otherTime, c.otherTime) << c.name;
    }
}

TEST_F(CampaignStateTest, AnUnknownFieldEndsTheReply) {
    Body b(22030);
    b.Byte(3);
    b.Int(7).Byte(1).Byte(1).Int(5).Int(100);
    // No stage owns field 77. Unlike the mismatched records of 22000, this one stops the handler,
    // so the valid record of field 8 behind it is lost.
    b.Int(77).Byte(1).Byte(1).Int(6).Int(100);
    b.Int(8).Byte(1).Byte(1).Int(7).Int(100);
    Answer(22030, std::move(b));
    EXPECT_EQ(Main(0, 0).otherNum, 5) << "records before it stay";
    EXPECT_TRUE(Logged("未找到矿场ID=77"));
    EXPECT_EQ(Main(0, 1).otherNum, 0) << "records after it are not applied";
}

// At entering the world the client asks for both states and applies the replies; the day tick
// then clears the runs, also after a disconnect.
TEST_F(CampaignStateTest, GetInfoAsksForBothStatesAndTheDayTickClearsTheRuns) {
    testsupport::LoopbackGame game;
    std::string error;
    ASSERT_TRUE(game.Connect(&error)) << error;
    // Requests and replies differ by 10000: 12000 is answered by 22000 and 12030 by 22030. The
    // replies must be in place before GetInfo sends.
    game.Server().SetReply(12000, {Written(TwoChapters())});
    game.Server().SetReply(12030, {Written(Body(22030).Byte(1).Int(7).Byte(1).Byte(1).Int(40).Int(100))});
    GameUIChoosePass::GetInfo();
    std::vector<sandbox::ReceivedFrame> frames = game.SentFrames(&error);
    ASSERT_EQ(frames.size(), 2u) << error;
    EXPECT_EQ(frames[0].id, 12000);
    EXPECT_TRUE(frames[0].Body().empty());
    EXPECT_EQ(frames[1].id, 12030);
    // The field request carries four zero bytes, while the stage request has an empty body.
    EXPECT_EQ(frames[1].Body(), (std::vector<uint8_t>{0, 0, 0, 0}));
    // The wait pool empties once both requests are answered; the state checked below is not there
    // before that.
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
    EXPECT_EQ(Main(0, 0).curCount, 4);
    EXPECT_EQ(Main(0, 0).otherTime, 7103);
    EXPECT_FALSE(net->HasEvent(22000)) << "each handler took itself off";

    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_DAY);
    EXPECT_EQ(Main(0, 0).curCount, 0);
    EXPECT_EQ(Elite(0).curCount, 0);
    EXPECT_EQ(Main(0, 0).restNum, 1) << "the next 22000 carries the purchases";
    // A new count makes the second reset visible, since the first tick left 0. The reset must
    // still happen after ClearEvent has dropped the registered events.
    Main(0, 0).curCount = 3;
    TimeManager::instance()->ClearEvent(); // as a disconnect does
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_DAY);
    EXPECT_EQ(Main(0, 0).curCount, 0);
}

// Replies that do not match the tables: the records are read and skipped, so the rest of the
// reply stays in place, and nothing is read past its end.
TEST_F(CampaignStateTest, MismatchedRepliesAreReadAndSkipped) {
    struct Case {
        const char* name;
        int16_t id;
        Body body;
        const char* logged;
        // Receives the fixture as a parameter. The lambdas are written inside a class derived from
        // it, where protected members could not be reached through a base reference, so the
        // fixture's members are public.
        std::function<void(CampaignStateTest&)> check;
    };
    std::vector<Case> cases;
    {
        Body b(22000);
        b.Byte(3);
        Stages(b, {{1, 0, 0}});
        Stages(b, {});
        b.Byte(0).Byte(0).Byte(0).Byte(0);
        Stages(b, {{1, 0, 0}});
        Stages(b, {});
        b.Byte(0).Byte(0).Byte(0).Byte(0);
        // The third chapter has no place to go. Its high states and taken chests must not end up
        // in chapter 2, whose stage keeps difficulty 0 from the record before.
        Stages(b, {{3, 0, 0}, {3, 0, 0}});
        Stages(b, {{3, 0, 0}});
        b.Byte(1).Byte(1).Byte(1).Byte(1);
        cases.push_back({"more chapters than held", 22000, std::move(b), "3 chapters, 2 are held",
                         [](CampaignStateTest& t) {
                             EXPECT_EQ(t.Main(1, 0).difficulty, 0);
                             EXPECT_TRUE(t.player->chapterList[1]->isOpen);
                         }});
    }
    {
        Body b(22000);
        b.Byte(2);
        Stages(b, {});
        Stages(b, {});
        b.Byte(0).Byte(0).Byte(0).Byte(0);
        Stages(b, {{1, 0, 0}});
        // These two records must still be consumed, or their bytes would be taken for the chests
        // and lock that follow.
        Stages(b, {{2, 0, 0}, {2, 0, 0}}); // no elite chapter 2
        b.Byte(0).Byte(0).Byte(0).Byte(1);
        cases.push_back({"elite records without an elite chapter", 22000, std::move(b), "heroDupList records of chapter 2",
                         [](CampaignStateTest& t) { EXPECT_EQ(t.Main(1, 0).difficulty, 0); }});
    }
    {
        Body b(22000);
        b.Byte(1);
        // The first three records go to 101, 102 and 103, so 103 gets difficulty 3 - 1 = 2. The
        // fourth is dropped, and the elite runs of 5 and the taken chest after it prove that its
        // three bytes were read.
        Stages(b, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 9, 9}}); // the fourth has no id in "dupList"
        Stages(b, {{1, 5, 0}});
        b.Byte(1).Byte(0).Byte(0).Byte(0);
        cases.push_back({"a record beyond the id list", 22000, std::move(b), "names no stage of its map",
                         [](CampaignStateTest& t) {
                             EXPECT_EQ(t.Main(0, 3).difficulty, 2);
                             EXPECT_EQ(t.Elite(0).curCount, 5);
                             EXPECT_TRUE(t.player->chapterList[0]->isTongFinish);
                         }});
    }
    {
        Body b(22030);
        // Levels count from 1 in the table of hours, so a built field at level 0 has no cycle. Its
        // record is skipped whole, amount and time included, and field 8 behind it still gets its
        // 6.
        b.Byte(2).Int(7).Byte(0).Byte(1).Int(5).Int(10).Int(8).Byte(1).Byte(1).Int(6).Int(10);
        cases.push_back({"built at level 0", 22030, std::move(b), "reported at level 0",
                         [](CampaignStateTest& t) {
                             EXPECT_EQ(t.Main(0, 0).otherNum, 0);
                             EXPECT_EQ(t.Main(0, 1).otherNum, 6);
                         }});
    }
    {
        Body b(22000);
        // A count of 200 with two bytes behind it fails the handler before the opening rule, so
        // even the first chapter stays closed.
        b.Byte(200).Byte(0).Byte(0);
        cases.push_back({"more chapters than the body holds", 22000, std::move(b), "count 200",
                         [](CampaignStateTest& t) { EXPECT_FALSE(t.player->chapterList[0]->isOpen); }});
    }
    Debuger::EnableLog = true; // the dispatcher reports a failed handler through the game's logger
    for (Case& c : cases) {
        // A new player and an empty log for each case, so that neither state nor a message left by
        // an earlier case can satisfy the checks.
        Build();
        engineLog.Clear();
        Answer(c.id, std::move(c.body));
        EXPECT_TRUE(Logged(c.logged)) << c.name;
        // The exception is found by its text, so renaming that case means changing this line too.
        // The string_view compares characters, where two plain pointers would compare addresses.
        if (std::string_view(c.name) != "more chapters than the body holds") {
            EXPECT_FALSE(Logged("read of")) << c.name << ": nothing reads past the reply";
        }
        c.check(*this);
    }
}

} // namespace
} // namespace Devozaz::test
