// The chapter auto fight: the stage it fights next after a battle or before any, the chapter's end,
// an empty or missing chapter, the wait before each step and the close button during it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "src/app/NotBuilt.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "tests/app/AppFixture.h"

namespace Devozaz::test {
namespace {

struct Stage {
    int32_t id;
    bool open;
    int32_t difficulty;
};

std::shared_ptr<ChapterData> Chapter(const std::vector<Stage>& stages) {
    auto c = std::make_shared<ChapterData>(7, false);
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

bool Met(std::string_view operation) {
    for (const std::string& m : NotBuiltMet())
        if (m == operation) return true;
    return false;
}

class AutoFightTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        AutoFightMan::RegisterTemplate();
        eng::Templates::Instantiate(AutoFightMan::TemplateName);
        driver.Step();
        ASSERT_NE(AutoFightMan::instance(), nullptr);
    }
    void TearDown() override {
        BattleManager::battleData.reset();
        AutoFightMan::chapterData.reset();
        AutoFightMan::currentPassData.reset();
        AutoFightMan::isAutoFight = false;
        AppTest::TearDown();
    }
    static void LastBattle(std::optional<int32_t> level) {
        BattleManager::battleData.reset();
        if (!level) return;
        BattleManager::battleData = std::make_shared<BattleData>();
        BattleManager::battleData->levelID = *level;
    }
};

TEST_F(AutoFightTest, TheNextStageIsTheOneAfterTheLastBattleUnlessAnOpenStageHasALowerResult) {
    struct Case {
        const char* name;
        std::vector<Stage> stages;
        std::optional<int32_t> last; // the last battle's stage, none before any battle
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
        ResetNotBuilt();
        AutoFightMan::chapterData = Chapter(c.stages);
        LastBattle(c.last);
        std::optional<PassData> got = AutoFightMan::GetFocusPass();
        ASSERT_EQ(got.has_value(), c.next.has_value());
        if (got) {
            EXPECT_EQ(got->id, *c.next);
        }
        EXPECT_EQ(Met("GameUIChoosePass.ButtonRight"), c.last && !c.next) << "the map moves on at the chapter's end";
    }
}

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

TEST_F(AutoFightTest, AfterTheWaitTheStageIsEnteredUnlessClosedMeanwhile) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close);
        ResetNotBuilt();
        AutoFightMan::chapterData = Chapter({{81, true, 0}, {82, true, 0}});
        LastBattle(std::nullopt);
        AutoFightMan::instance()->ButtonOpen();
        AutoFightMan::InitFight();
        EXPECT_TRUE(AutoFightMan::isAutoFight);
        ASSERT_TRUE(AutoFightMan::currentPassData);
        EXPECT_EQ(AutoFightMan::currentPassData->id, 81);
        driver.Advance(0.5f);
        EXPECT_FALSE(Met("GameUIChoosePass.ButtonGoPass")) << "still waiting";
        if (close) AutoFightMan::instance()->CloseBtn();
        driver.Advance(0.5f);
        EXPECT_EQ(Met("GameUIChoosePass.ButtonGoPass"), !close);
        EXPECT_EQ(AutoFightMan::isAutoFight, !close);
        EXPECT_EQ(AutoFightMan::PanelShown(), !close);
        AutoFightMan::ReturnClose();
    }
}

TEST_F(AutoFightTest, StartingAfterTheChaptersLastStageMovesTheMapAndTakesTheFirstStage) {
    ResetNotBuilt();
    AutoFightMan::chapterData = Chapter({{0, false, -1}, {91, true, 1}, {92, true, 1}});
    LastBattle(92);
    AutoFightMan::InitFight();
    EXPECT_TRUE(Met("GameUIChoosePass.ButtonRight"));
    ASSERT_TRUE(AutoFightMan::currentPassData);
    EXPECT_EQ(AutoFightMan::currentPassData->id, 91) << "the first entry that is a stage";
}

} // namespace
} // namespace Devozaz::test
