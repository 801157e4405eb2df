// The chapter auto fight on the real campaign map: the stage it fights next after a battle or
// before any, the page the map turns to at the chapter's end, an empty or missing chapter, the
// wait before each step (after which the map opens the stage's popup) and the close button during
// it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/TestDriver.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/GameUIPassInfo.h"
#include "src/data/PlayerData.h"
#include "tests/data/DataFixture.h"
#include "tests/support/TableWorld.h"

namespace Devozaz::test {
namespace {

// An id of 0 makes an entry that is no stage, and a difficulty of -1 means never won. Higher
// values are better results, so 0 is already a win.
struct Stage {
    int32_t id;
    bool open;
    int32_t difficulty;
};

// Builds a chapter that does not belong to the player and holds exactly the given entries, in
// their order. Order matters, because the stage after the last battle is looked up by its place in
// this list.
std::shared_ptr<ChapterData> Chapter(const std::vector<Stage>& stages) {
    auto c = std::make_shared<ChapterData>(7, false);
    c->passList.clear();
    for (const Stage& s : stages) {
        auto p = std::make_shared<PassData>();
        p->id = s.id;
        p->chapterID = 7;
        p->isOpen = s.open;
        p->difficulty = s.difficulty;
        c->passList.push_back(p);
    }
    return c;
}

// A player in the first of two chapters (stages 101 and 102, then 201), both of its stages won,
// with the map and the stage popup made as the client makes them and the map open on chapter one.
class AutoFightTest : public DataTest {
protected:
    // The tables come first because the stage ids 101, 102 and 201 are named nowhere else, and the
    // chapters made below must already contain them when GetPassData looks them up. A failed
    // ASSERT in here makes gtest skip the test body, so the tests may use both window instances
    // without checking them.
    void SetUp() override {
        DataTest::SetUp();
        LoadTable(XmlType::chapterTemplate,
                  {{1, {{"name_i18n", "-44001"}, {"star", "0"}, {"bgImg", "map01"}, {"drop", "11|12|13"}, {"dupList", "101,102"}, {"heroDupList", ""}}},
                   {2, {{"name_i18n", "-44001"}, {"star", "3"}, {"bgImg", "map02"}, {"drop", "21|22|23"}, {"dupList", "201"}, {"heroDupList", ""}}}});
        LoadTable(XmlType::passPointTemplate, {{1, {{"type", "1@1"}, {"x", "0@100"}, {"y", "0@0"}, {"passID", "101@102"}}},
                                               {2, {{"type", "1"}, {"x", "0"}, {"y", "0"}, {"passID", "201"}}}});
        std::vector<TableRow> stages;
        // Each stage id listed by a chapter or a pass point above needs its own row here.
        for (int32_t id : {101, 102, 201})
            stages.push_back({id, {{"consume", "6"}, {"question", "0"}, {"maxEntryNum", "5"}, {"name_i18n", "-44001"}}});
        LoadTable(XmlType::duplicateTemplate, stages);
        player = NewPlayer();
        player->physicalFull = 120;
        for (int32_t i = 1; i <= 2; ++i) player->chapterList.push_back(std::make_shared<ChapterData>(i, false));
        player->chapterList[0]->isOpen = true;
        player->RefreshChapterList();
        for (int32_t id : {101, 102}) {
            player->GetPassData(id)->isOpen = true;
            // A result of 0 counts as won. Winning 102, the last stage of chapter one, is what
            // lets the map turn to chapter two; a test that wants the way blocked sets it back to
            // -1.
            player->GetPassData(id)->difficulty = 0;
        }
        // Templates are instantiated by name, so they have to be registered before the loop below.
        RegisterCampaignTemplates();
        AutoFightMan::RegisterTemplate();
        for (const char* name : {GameUIChoosePass::TemplateName, GameUIPassInfo::PanelName, AutoFightMan::TemplateName})
            windows.push_back(eng::Templates::Instantiate(name));
        // One frame passes before the window instances are asked for.
        driver.Step();
        ASSERT_NE(AutoFightMan::instance(), nullptr);
        ASSERT_NE(GameUIChoosePass::instance(), nullptr);
        GameUIChoosePass::ButtonOpen(0);
        ASSERT_EQ(Map().targetChapterID, 1);
    }
    // The auto fight is ended while its window still exists, and the windows are destroyed before
    // the base fixture takes down the data they show.
    void TearDown() override {
        AutoFightMan::ReturnClose();
        for (auto& w : windows)
            if (w) eng::Object::DestroyImmediate(w.Get());
        DataTest::TearDown();
    }
    // Without a level there is no battle data at all, which is the state before any battle.
    // Otherwise fresh battle data carries just the stage id.
    static void LastBattle(std::optional<int32_t> level) {
        BattleManager::battleData.reset();
        if (!level) return;
        BattleManager::battleData = std::make_shared<BattleData>();
        BattleManager::battleData->levelID = *level;
    }
    static GameUIChoosePass& Map() { return *GameUIChoosePass::instance(); }
    // The stage whose popup the map opened, or 0 while none shows.
    static int32_t PopupStage() { return GameUIPassInfo::IsShow() && GameUIPassInfo::data ? GameUIPassInfo::data->id : 0; }
    // The map's chapter once its page tween has played.
    int32_t PageAfterTween() {
        driver.Advance(0.6f);
        return Map().targetChapterID;
    }
    // A case that reaches the chapter's end leaves the map on page 2, so the target is cleared
    // before the map is opened again. The ASSERT leaves this helper only; the calling test runs
    // on.
    void BackToChapterOne() {
        GameUIChoosePass::ButtonClose();
        Map().targetChapterID = 0;
        GameUIChoosePass::ButtonOpen(1);
        ASSERT_EQ(Map().targetChapterID, 1);
    }

    eng::TestDriver driver;
    std::shared_ptr<PlayerData> player;
    std::vector<eng::Ref<eng::GameObject>> windows;
};

// The stage after the last battle is the candidate, and an open stage with a strictly lower result
// replaces it. With 21 fought last, the candidate is 22 with result 1; 23 and 24 both have 0, and
// 23 wins because an equal result does not replace an earlier one.
TEST_F(AutoFightTest, TheNextStageIsTheOneAfterTheLastBattleUnlessAnOpenStageHasALowerResult) {
    struct Case {
        const char* name;
        std::vector<Stage> stages;
        std::optional<int32_t> last; // the last battle's stage, none before any battle
        // Where this is empty although a battle was fought, the map is also expected to turn to
        // page 2. That includes a last battle whose stage is not in the chapter.
        std::optional<int32_t> next;
    };
    const Case cases[] = {
        {"the stage after the last, skipping an entry that is no stage", {{1, true, 2}, {0, false, -1}, {2, true, 2}, {3, false, 2}}, 1, 2},
        {"A won, B lower, C never cleared: C", {{11, true, 2}, {12, true, 0}, {13, true, -1}}, 11, 13},
        {"two equal lower results: the earlier", {{21, true, 2}, {22, true, 1}, {23, true, 0}, {24, true, 0}}, 21, 23},
        {"an open stage with the candidate's result does not replace it", {{31, true, 1}, {32, true, 1}, {33, true, 1}}, 32, 33},
        {"closed stages are not compared", {{41, true, 2}, {42, true, 2}, {43, false, -1}}, 41, 42},
        {"before any battle: the first stage", {{0, false, -1}, {51, true, 2}, {52, true, 2}}, std::nullopt, 51},
        {"after the chapter's last: none", {{61, true, 0}, {62, true, 0}}, 62, std::nullopt},
        {"the last battle not in the chapter: none", {{71, true, 0}}, 999, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The page is reset before GetFocusPass runs, since that call is what may turn it.
        BackToChapterOne();
        AutoFightMan::chapterData = Chapter(c.stages);
        LastBattle(c.last);
        std::optional<PassData> got = AutoFightMan::GetFocusPass();
        // Stops before the optionals are read: once both agree on having a value, the check on got
        // covers c.next as well.
        ASSERT_EQ(got.has_value(), c.next.has_value());
        if (got) {
            EXPECT_EQ(got->id, *c.next);
        }
        // The tween time is waited out even when no turn is expected, so an unwanted turn would
        // show too.
        EXPECT_EQ(PageAfterTween(), c.last && !c.next ? 2 : 1) << "the map moves on at the chapter's end";
    }
}

// The second round's chapter is not missing, but its single entry is no stage. In both rounds the
// panel is opened first, so InitFight has to hide it again as well as leave the flag off.
TEST_F(AutoFightTest, AnEmptyOrMissingChapterEndsTheAutoFight) {
    for (bool missing : {true, false}) {
        eng::LogCapture log;
        AutoFightMan::chapterData = missing ? nullptr : Chapter({{0, false, -1}});
        AutoFightMan::instance()->ButtonOpen();
        AutoFightMan::InitFight();
        EXPECT_FALSE(AutoFightMan::isAutoFight) << missing;
        EXPECT_FALSE(AutoFightMan::PanelShown()) << missing;
    }
}

TEST_F(AutoFightTest, AfterTheWaitTheMapOpensTheStageUnlessClosedMeanwhile) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close);
        // The first round ends with the popup of 102 open, which would break the check for no
        // popup in the second.
        GameUIPassInfo::ButtonClose();
        AutoFightMan::chapterData = player->chapterList[0];
        // With no battle fought the candidate is 101 with result 0, and 102 replaces it because -1
        // is lower.
        player->GetPassData(102)->difficulty = -1; // never won: it goes before the first stage
        LastBattle(std::nullopt);
        AutoFightMan::instance()->ButtonOpen();
        AutoFightMan::InitFight();
        EXPECT_TRUE(AutoFightMan::isAutoFight);
        ASSERT_TRUE(AutoFightMan::currentPassData);
        EXPECT_EQ(AutoFightMan::currentPassData->id, 102);
        // The wait ends somewhere between half a second and a full second: nothing may show at the
        // first check, and the popup must show at the second. Closing falls between the two.
        driver.Advance(0.5f);
        EXPECT_EQ(PopupStage(), 0) << "still waiting";
        if (close) AutoFightMan::instance()->CloseBtn();
        driver.Advance(0.5f);
        EXPECT_EQ(PopupStage(), close ? 0 : 102);
        // Opening the popup does not end the auto fight; flag and panel stay on until it is
        // closed.
        EXPECT_EQ(AutoFightMan::isAutoFight, !close);
        EXPECT_EQ(AutoFightMan::PanelShown(), !close);
        AutoFightMan::ReturnClose();
    }
}

// Being closed keeps a stage from replacing the candidate, but not from being the candidate: 102
// follows 101 and is returned although it is closed. The refusal comes later, when the map is
// asked to open it. As a stage was found, the chapter has not ended and the page stays.
TEST_F(AutoFightTest, AClosedStageIsNotOpenedAndTheMapStaysWhereItIs) {
    player->GetPassData(102)->isOpen = false;
    player->GetPassData(102)->difficulty = -1;
    AutoFightMan::chapterData = player->chapterList[0];
    LastBattle(101);
    AutoFightMan::isAutoFight = true;
    std::optional<PassData> next = AutoFightMan::GetFocusPass();
    ASSERT_TRUE(next);
    // Called directly, without InitFight and its wait, so the popup can be checked at once.
    AutoFightMan::ChooseDataFight(*next);
    EXPECT_EQ(PopupStage(), 0) << "the map opens only an open stage";
    EXPECT_EQ(PageAfterTween(), 1);
}

// Finding no stage after 102 turns the map, yet InitFight still starts with a stage of the chapter
// it was given. The page therefore shows chapter two while the current stage is 101 of chapter
// one.
TEST_F(AutoFightTest, StartingAfterTheChaptersLastStageTurnsTheMapAndTakesTheFirstStage) {
    AutoFightMan::chapterData = player->chapterList[0];
    LastBattle(102);
    AutoFightMan::InitFight();
    ASSERT_TRUE(AutoFightMan::currentPassData);
    EXPECT_EQ(AutoFightMan::currentPassData->id, 101) << "the first entry that is a stage";
    EXPECT_EQ(PageAfterTween(), 2) << "the map shows the next chapter";
}

TEST_F(AutoFightTest, AtTheChaptersEndTheMapStaysWhenTheNextChapterIsNotReached) {
    player->GetPassData(102)->difficulty = -1; // the chapter's last stage never won: no way right
    AutoFightMan::chapterData = player->chapterList[0];
    LastBattle(102);
    // Stage 102 is open and its -1 is lower than the 0 of 101, yet it is not picked: with no stage
    // after the last battle there is no candidate to replace.
    EXPECT_FALSE(AutoFightMan::GetFocusPass());
    EXPECT_EQ(PageAfterTween(), 1);
}

} // namespace
} // namespace Devozaz::test
