// The main screen with its menus open and shut, the settings panel and a five-item award, painted
// at the render size as a player reads them: each label's text in its box and standing out from
// what lies under it, the labels that carry the screen's figures among them, and no sprite showing
// its name. With DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "src/app/DevozazTools.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/main/city/SetPanel.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

std::vector<ScreenCase> Cases() {
    return {
        {"MenusOpen", "MainPanel", [] {}, {"MainPanel/RootTopLeft/Lv", "MainPanel/RootTopRight/Gold/Label", "MainPanel/RootLeft/Quest/Label"}},
        {"MenusShut", "MainPanel", [] { GameUIMain::instance()->CloseMenu(); }, {"MainPanel/RootTopRight/Phy/Label"}},
        // The two sub-menus: the training group above its button, the shops sliding in.
        {"TrainingMenu", "MainPanel", [] { GameUIMain::instance()->ButtonSecond1Open(); }, {"MainPanel/RootTopRight/Gold/Label"}},
        {"ShopMenu", "MainPanel", [] { GameUIMain::instance()->ButtonShopSecond(); }, {"MainPanel/RootTopRight/Gold/Label"}},
        // A walker tapped in the city: the panel with that player's head and name, as the crowd's
        // player-info event hands it to the open screen.
        {"TappedPlayer", "MainPanel",
         [] {
             auto other = std::make_shared<ShowData>(101, 10001, 12, 0, "Ann", 1, 0, nullptr);
             GameUIMain::instance()->CallBack_PlayerInfo({std::any(other)});
         },
         {"MainPanel/RootTarget/Name"}},
        {"Settings", "SetPanel", [] { SetPanel::instance()->ButtonOpen(); }, {"SetPanel/Name", "SetPanel/Lv", "SetPanel/Exp", "SetPanel/ID"}},
        {"FiveItemAward", "MessageJump",
         [] {
             auto rd = std::make_shared<RewardData>();
             rd->resultRes.Set(ResType::Gold, 1200);
             for (int i = 0; i < 5; ++i) rd->resultHero.push_back(10001);
             MessageJumpPanel::ShowAward(rd, false);
         },
         {"MessageJump/AwardBox/Award/Gold/Label"}},
    };
}

class MainScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SetLanguageTexts({{-40671, "W"}});
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(12);
        p->expMax = 300;
        p->physicalFull = 120;
        p->energyFull = 60;
        auto quest = std::make_shared<QuestionData>(1);
        quest->type = QuestionType::Main;
        quest->state = 0;
        quest->name = "Find the gate";
        p->questionList.Set(1, quest);
        DevozazTools::SetRes(ResType::Gold, 123456, false);
        DevozazTools::SetRes(ResType::Physical, 80, false);
        GameUIMain::RegisterTemplate();
        SetPanel::RegisterTemplate();
        MessageJumpPanel::RegisterTemplate();
        for (const char* name : {GameUIMain::TemplateName, SetPanel::TemplateName, MessageJumpPanel::TemplateName})
            eng::Templates::Instantiate(name);
    }
};

TEST_P(MainScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    // past the menus' and the popups' animations
    ExpectWindowReads(ShowOverMain(45, "main-", ""), "", GetParam().labels, {}, {.whole = true});
}

// Each button of the screen says what it opens: its caption or glyph is painted inside it.
TEST_P(MainScreensTest, EveryShownButtonShowsItsCaption) { ExpectWindowShowsCaptions(ShowOverMain(45, "main-", "")); }

INSTANTIATE_TEST_SUITE_P(Screens, MainScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
