// The recharge-events window over the main city, painted at the render size as a player reads it:
// the wheel and the slot machine at rest and the daily single recharge's tiers, each label's text
// in its box and standing out from what lies under it, and no sprite showing its name. With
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
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/shop/PayPanel.h"
#include "src/shop/ShopWindows.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace Devozaz::test {
namespace {

// The window open on the tab of mode, drawn from the state without asking the server.
void OpenOn(int32_t mode) {
    PayPanel* w = PayPanel::instance();
    PayPanel::allMode = {{2, 2001}, {5, 5001}, {14, 14001}};
    PayPanel::progress.MRDC_canGet = {true, false, false};
    PayPanel::progress.MRDC_getNum = {0, 2, 1};
    PayPanel::progress.MRDC_time = DevozazTools::GetLanguage(-41036, {3, 4, 5});
    PayPanel::progress.XYZP_pool = 240000;
    PayPanel::progress.LB_time = PayPanel::progress.MRDC_time;
    PayPanel::progress.LB_pay = 120;
    PayPanel::progress.LB_name = {"Ann", "Bo", "Cy"};
    PayPanel::progress.LB_get = {2000, 1000, 500};
    w->RootShow(true);
    for (int i = 0; i < w->functionButton->ChildCount(); ++i) {
        eng::GameObject* b = w->functionButton->GetChild(i);
        b->SetActive(PayPanel::haveMode(std::stoi(b->name())));
    }
    for (int i = 0; i < w->functionRoot->ChildCount(); ++i) w->functionRoot->GetChild(i)->SetActive(false);
    w->Content(mode)->SetActive(true);
    w->Refresh(mode);
}

std::vector<ScreenCase> Cases() {
    return {
        {"Wheel", "PayPanel", [] { OpenOn(5); },
         {"PayPanel/functionRoot/5/Label", "PayPanel/functionRoot/5/Item/Num", "PayPanel/functionRoot/5/Pool/0/Label",
          "PayPanel/functionRoot/5/One/Label", "PayPanel/functionRoot/5/Ten/Label", "PayPanel/Function/functionButton/5/Label"}},
        {"Slot", "PayPanel", [] { OpenOn(14); },
         {"PayPanel/functionRoot/14/About", "PayPanel/functionRoot/14/About1", "PayPanel/functionRoot/14/About2",
          "PayPanel/functionRoot/14/About3", "PayPanel/functionRoot/14/Panel2/About4", "PayPanel/functionRoot/14/Play/Label",
          "PayPanel/functionRoot/14/Reels/Round0/0"}},
        {"DailyTiers", "PayPanel", [] { OpenOn(2); },
         {"PayPanel/functionRoot/2/About", "PayPanel/functionRoot/2/Panel/Grid/0/title", "PayPanel/functionRoot/2/Panel/Grid/0/GetLabel",
          "PayPanel/functionRoot/2/Panel/Grid/2/title", "PayPanel/functionRoot/2/Panel/Grid/0/Get1/Label",
          "PayPanel/functionRoot/2/Panel/Grid/2/Get2/Label",
          "PayPanel/Function/functionButton/2/Label", "PayPanel/ButtonPay/Label"}},
    };
}

class RechargeScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        if (!SetUpWithTables()) return;
        std::shared_ptr<PlayerData> p = Wanderer(5);
        p->vip = 2;
        p->AddBackItem(std::make_shared<ItemData>(9, 200050, 12));
        DevozazTools::SetRes(ResType::Money, 300, false);
        GameData::gameState = GameState::Main;
        GameUIMain::RegisterTemplate();
        MessageJumpPanel::RegisterTemplate();
        RegisterShopTemplates();
        InstantiateUnderCamera({GameUIMain::TemplateName, MessageJumpPanel::TemplateName, PayPanel::TemplateName});
    }
    void TearDown() override {
        GameData::gameState = GameState::Logo;
        ScreenTest::TearDown();
    }
};

TEST_P(RechargeScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(45, "recharge-", kCamera), kCamera, GetParam().labels, {}, {.shown = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, RechargeScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
