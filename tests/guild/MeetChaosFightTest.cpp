// The chaos-fight frame: its columns and log after any number of openings, shown only once its
// background has loaded, the countdown, and the line-up kept without a request.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/battle/BattleEnums.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/guild/MeetChaosFight.h"
#include "tests/support/InstantBundles.h"
#include "tests/support/TableWorld.h"

namespace Devozaz::test {
namespace {

// The tests start in an entered world with both windows made, the chaos-fight one still closed. A
// test holds back or releases the background through bundles.
class MeetChaosFightTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        bundles.Put({MeetChaosFight::BACK, {}, {}});
        RegisterFightChangeTemplate();
        // ClickAddBtn in the second test has to bring up the line-up window, so that window must
        // exist beside the panel.
        formation = eng::Templates::Instantiate(GameUIFightChange::TemplateName);
        MeetChaosFight::RegisterTemplate();
        window = eng::Templates::Instantiate(MeetChaosFight::TemplateName);
        driver.Step();
        panel = MeetChaosFight::instance();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed assertion, so either window may still
        // be null here.
        for (eng::Ref<eng::GameObject>* w : {&window, &formation})
            if (*w) eng::Object::DestroyImmediate(w->Get());
        FeatureTest::TearDown();
    }
    // Counts the active direct children; a null grid gives 0. Compared with ChildCount(), it tells
    // shown cells from hidden leftovers.
    static int32_t Shown(eng::GameObject* grid) {
        int32_t n = 0;
        for (int32_t i = 0; grid && i < grid->ChildCount(); ++i) n += grid->GetChild(i)->activeSelf() ? 1 : 0;
        return n;
    }

    testsupport::InstantBundles bundles;
    eng::Ref<eng::GameObject> window, formation;
    // Not owned: it goes with window and must not be used after TearDown.
    MeetChaosFight* panel = nullptr;
};

// Three openings catch cells that pile up: adding twelve to the twelve already there would give 24
// on the second pass.
TEST_F(MeetChaosFightTest, TwelveCellsAndLinesAfterEveryOpening) {
    EXPECT_FALSE(window->activeSelf()) << "made hidden";
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        // Held before the opening, so the five steps run with the load still pending; End then
        // lets it finish.
        bundles.Hold(MeetChaosFight::BACK);
        MeetChaosFight::ButtonOpen();
        driver.Step(5);
        EXPECT_FALSE(window->activeSelf()) << "hidden until the background is in";
        bundles.End(MeetChaosFight::BACK);
        ASSERT_TRUE(driver.StepUntil([&] { return window->activeSelf(); }, 600));
        EXPECT_EQ(Shown(panel->leftGrid.Get()), 12);
        EXPECT_EQ(Shown(panel->rightGrid.Get()), 12);
        EXPECT_EQ(panel->leftGrid->ChildCount(), 12);
        EXPECT_EQ(Shown(panel->infoGrid.Get()), 12);
        EXPECT_EQ(panel->infoGrid->ChildCount(), 12) << "the log's lines are reused";
        std::vector<std::string> lines;
        for (const auto& l : panel->infoPrefabList) lines.push_back(l->text());
        // The labels run from 0 to 12 without 5, which makes twelve lines.
        EXPECT_EQ(lines, (std::vector<std::string>{"0", "1", "2", "3", "4", "6", "7", "8", "9", "10", "11", "12"}));
        panel->ButtonClose();
        EXPECT_EQ(panel->leftGrid->ChildCount(), 0) << "the cells go with the window";
    }
}

TEST_F(MeetChaosFightTest, TheCountdownAndTheLineUp) {
    MeetChaosFight::ButtonOpen();
    ASSERT_TRUE(driver.StepUntil([&] { return window->activeSelf(); }, 600));
    // The routine lowers the count before writing it, so 3 gives 2, 1 and 0, then the end text,
    // which the fifth sample finds unchanged.
    panel->time = 3;
    panel->StartRoutine(panel->TimeDown());
    std::vector<std::string> shown;
    for (int s = 0; s < 5; ++s) {
        driver.Advance(1.0f);
        driver.Step(2);
        shown.push_back(panel->timeLabel->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"下一轮:2", "下一轮:1", "下一轮:0", "结束", "结束"}));

    panel->ClickAddBtn();
    ASSERT_TRUE(GameUIFightChange::IsShow());
    EXPECT_EQ(GameUIFightChange::type, static_cast<int32_t>(BattleType::MeetChaos));
    std::string error;
    game.SentFrames(&error);
    // The zeros are empty places and must be stored where they stand; packing them to {4, 5} would
    // fail the comparison below.
    panel->FightChange_CallBack({4, 0, 5, 0, 0, 0});
    driver.Step(5);
    EXPECT_EQ(player->unitMeetChaos, (std::vector<int32_t>{4, 0, 5, 0, 0, 0}));
    EXPECT_FALSE(GameUIFightChange::IsShow());
    // Rules out one message id and leaves other traffic free to pass.
    for (const auto& f : game.SentFrames(&error)) EXPECT_NE(f.id, 10200) << "nothing sent for the chaos line-up";
}

} // namespace
} // namespace Devozaz::test
