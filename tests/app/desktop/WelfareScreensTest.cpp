// The welfare window over the main city, painted at the render size as a player reads it: the
// daily sign-in, the growth fund, the month and year cards and the wish pool, each label's text in
// its box and standing out from what lies under it, and no sprite showing its name. With
// DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/ShopWindows.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace Devozaz::test {
namespace {

using A = ActivityPanel;

// The window open on tab i, drawn from the state without asking the server.
void OpenOn(int32_t i) {
    A::hasDay = A::hasLogin = true;
    A::indexDay = 3;
    A::getDay = false;
    A::indexLogin = 2;
    A::fundReceiveLevelList = {1};
    A::hasBuy = true;
    A::wishPoolItem = {200001, 200002, 200003, 200004, 200005, 200001, 200002, 200003};
    A::wishPoolNum = {2, 1, 1, 1, 1, 5, 3, 2};
    A::wishGet = std::make_shared<RewardData>();
    A::wishGet->resultItem.push_back(std::make_shared<ItemData>(0, 200001, 2));
    A::InitUI();
    A* w = A::instance();
    w->RootShow(true);
    w->RefreshTable(i);
    A::Refresh();
}

std::vector<ScreenCase> Cases() {
    const std::string tab = "ActivityPanel/Total/Scroll View/Grid/";
    return {
        {"Daily", "ActivityPanel", [] { OpenOn(0); },
         {"ActivityPanel/Table/0/Title", "ActivityPanel/Table/0/Sign/Label", "ActivityPanel/Table/0/Panel/Grid/4/Vip/Vip", tab + "0/Label",
          tab + "5/Label"}},
        {"Fund", "ActivityPanel", [] { OpenOn(3); },
         {"ActivityPanel/Table/3/Back/num", "ActivityPanel/Table/3/Buy/Label", "ActivityPanel/Table/3/Panel/Grid/1/level",
          "ActivityPanel/Table/3/Panel/Grid/1/num", "ActivityPanel/Table/3/Panel/Grid/2/Get1/Label", "ActivityPanel/Table/3/Panel/Grid/4/Get2/Label"},
         // A claimed level is pure green, as the window fixes it.
         {"ActivityPanel/Table/3/Panel/Grid/1/level"}},
        {"Cards", "ActivityPanel", [] { OpenOn(4); },
         {"ActivityPanel/Table/4/Mouth/Name", "ActivityPanel/Table/4/Mouth/Money2", "ActivityPanel/Table/4/Mouth/GMoney2",
          "ActivityPanel/Table/4/Mouth/0/Label", "ActivityPanel/Table/4/Mouth/Day", "ActivityPanel/Table/4/Year/Money1",
          "ActivityPanel/Table/4/Year/GMoney1", "ActivityPanel/Table/4/Year/Buy1/Label"},
         // The days left are pure red, as the window writes them.
         {"ActivityPanel/Table/4/Mouth/Day"}},
        {"Wishes", "ActivityPanel", [] { OpenOn(5); },
         {"ActivityPanel/Table/5/Token", "ActivityPanel/Table/5/value", "ActivityPanel/Table/5/WinCaption"}},
    };
}

class WelfareScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        if (!SetUpWithTables()) return;
        std::shared_ptr<PlayerData> p = Wanderer(12);
        p->vip = 2;
        p->vipMonthStatus = 1;
        p->vipMonthDay = 29;
        p->AddBackItem(std::make_shared<ItemData>(8500, 200084, 3));
        DevozazTools::SetRes(ResType::Money, 300, false);
        GameData::gameState = GameState::Main;
        GameUIMain::RegisterTemplate();
        MessageJumpPanel::RegisterTemplate();
        RegisterShopTemplates();
        InstantiateUnderCamera({GameUIMain::TemplateName, MessageJumpPanel::TemplateName, A::TemplateName});
    }
    void TearDown() override {
        GameData::gameState = GameState::Logo;
        ScreenTest::TearDown();
    }
};

TEST_P(WelfareScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(45, "welfare-", kCamera), kCamera, GetParam().labels, GetParam().dark, {.shown = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, WelfareScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
