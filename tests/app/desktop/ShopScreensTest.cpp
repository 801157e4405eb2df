// The VIP page, the recharge page and the diamond mall over the main city, painted at the render
// size as a player reads them: each label's text in its box and standing out from what lies under
// it, the labels that carry the pages' figures among them, and no sprite showing its name. With
// DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/data/PlayerData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/shop/MallPanel.h"
#include "src/shop/ShopWindows.h"
#include "src/shop/VIPPanel.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/engine/backend_sdl/PaintFixture.h"
#include "tests/support/ResetClient.h"
#include "tests/support/SampleTables.h"

namespace Devozaz::test {
namespace {

std::vector<ScreenCase> Cases() {
    return {
        {"VipPage", "VIPPanel", [] { VIPPanel::ButtonOpen(true); },
         {"VIPPanel/Head/NowVip", "VIPPanel/Head/NextVip/Exp", "VIPPanel/Head/NextVip/ZS", "VIPPanel/Vip/Left/Title",
          "VIPPanel/Vip/Left/About", "VIPPanel/Vip/Right/Title", "VIPPanel/Vip/Right/Sell/Money", "VIPPanel/Vip/AddVip/Label",
          "VIPPanel/Vip/ReduceVip/Label"}},
        {"RechargePage", "VIPPanel", [] { VIPPanel::ButtonOpen(false); },
         {"VIPPanel/Head/NowVip", "VIPPanel/Pay/Grid/0/Name", "VIPPanel/Pay/Grid/0/Cost", "VIPPanel/Pay/Grid/0/Get",
          "VIPPanel/Pay/Grid/0/PS", "VIPPanel/Pay/Grid/2/Name"}},
        {"Mall", "MallPanel",
         [] {
             MallPanel* mall = MallPanel::instance();
             mall->InitUI();
             mall->AddHot(0, 501, 200001, 1, ResType::Money, 20, 0);
             mall->AddHot(1, 502, 200002, 1, ResType::Money, 30, 10);
         },
         {"MallPanel/Root/1/Grid/501/Money", "MallPanel/Root/1/Grid/502/CountLimitLabel", "MallPanel/Res/Money",
          "MallPanel/RootToggle/1/Label", "MallPanel/ButtonPay/Label"}},
    };
}

class ShopScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        LoadSampleTables();
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(5);
        p->vip = 2;
        p->vipLevelReward = {0};
        DevozazTools::SetRes(ResType::Money, 300, false);
        DevozazTools::SetRes(ResType::VIPExp, 100, false);
        GameData::gameState = GameState::Main;
        GameUIMain::RegisterTemplate();
        MessageJumpPanel::RegisterTemplate();
        RegisterShopTemplates();
        InstantiateUnderCamera({GameUIMain::TemplateName, MessageJumpPanel::TemplateName, VIPPanel::TemplateName,
                                MallPanel::TemplateName});
    }
    void TearDown() override {
        GameData::gameState = GameState::Logo;
        ScreenTest::TearDown();
    }
};

TEST_P(ShopScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    eng::GameObject* window = ShowOverMain(45, "shop-", kCamera); // past the pop-in
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->activeSelf());
    ExpectScreenReads(window, kCamera, GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopScreensTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace Devozaz::test
