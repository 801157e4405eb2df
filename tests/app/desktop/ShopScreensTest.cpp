// The VIP page, the recharge page, the diamond mall, the stores on their mystery and guild tabs and
// the hero shop over the main city, painted at the render
// size as a player reads them: each label's text in its box and standing out from what lies under
// it, the labels that carry the pages' figures among them, and no sprite showing its name. With
// DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/InstanceManager.h"
#include "src/app/UIMutiWrapContent.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/items/ItemControl.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/shop/MainHeroShop.h"
#include "src/shop/MainStore.h"
#include "src/shop/MallPanel.h"
#include "src/shop/ShopWindows.h"
#include "src/shop/VIPPanel.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace Devozaz::test {
namespace {

// The list a reply would have given, shown as the window shows a reply's list.
void ShowList(int32_t tab, std::vector<MainStore::ShopItem> entries) {
    // The store is a singleton that has to exist already; SetUp instantiates its window before a
    // case's lambda gets here.
    MainStore* store = MainStore::instance();
    // Opening on the tab comes first, so the list assigned below is what the window ends up
    // holding.
    MainStore::ButtonOpen(tab);
    // Taken by reference, so parse works on the very entries that are moved into shopData below
    // and not on copies.
    for (MainStore::ShopItem& e : entries) e.parse();
    // Counted before the move on the next line, after which entries can no longer be relied on for
    // its size.
    const int32_t n = static_cast<int32_t>(entries.size());
    store->shopData = std::make_shared<std::vector<MainStore::ShopItem>>(std::move(entries));
    UIMutiWrapContent* wrap = store->wrapContent.Get();
    // The grid gets one cell per entry, but no more than the wrap's own item count: a long list
    // shares those cells through scrolling.
    InstanceManager::instance()->ShowChild(store->m_Temp0, store->m_ItemGrid, std::min(n, wrap->GetItemCount()));
    // An index and not a count: three entries give 2, and an empty list gives -1. It is set before
    // the scroll is reset.
    wrap->maxIndex = n - 1;
    wrap->ReSetScroll(true);
}

// A row for the mystery tab. The discount is the percentage still to be paid, so 100 means full
// price.
MainStore::ShopItem Listed(int32_t index, int32_t tid, int32_t price, int32_t discount, bool canBuy = true) {
    MainStore::ShopItem e;
    e.index = index;
    e.tempId = tid;
    e.count = 1;
    e.price = price;
    e.discount = discount;
    // Integer arithmetic that multiplies first and drops the fraction: 999 at 85 gives 84915 / 100
    // = 849, and 800 at 75 gives 600. Dividing first would turn any discount below 100 into 0.
    e.realPrice = price * discount / 100;
    e.isCanBuy = canBuy;
    e.resourceType = ResType::Gold;
    return e;
}

// A row for the guild tab. It sets realPrice directly and leaves price and discount at their
// defaults; level and cap feed the lock and the purchase limit.
MainStore::ShopItem Table(int32_t index, int32_t tid, int32_t price, int32_t level, int32_t bought, int32_t cap) {
    MainStore::ShopItem e;
    e.index = index;
    e.tempId = tid;
    e.count = 2;
    e.realPrice = price;
    e.shopLevel = level;
    e.buyCount = bought;
    e.allBuyCount = cap;
    e.resourceType = ResType::MeetGongXiang;
    return e;
}

std::vector<ScreenCase> Cases() {
    // The list is built when the tests are registered, before any SetUp has run, so each window is
    // opened from a lambda and nothing here may touch a window or the player directly.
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
             // The ids 501 and 502 return in the label paths below, so change them together. The
             // limit label is looked for only on 502, the one added with 10 as its last argument.
             mall->AddHot(0, 501, 200001, 1, ResType::Money, 20, 0);
             mall->AddHot(1, 502, 200002, 1, ResType::Money, 30, 10);
         },
         {"MallPanel/Root/1/Grid/501/Money", "MallPanel/Root/1/Grid/502/CountLimitLabel", "MallPanel/Res/Money",
          "MallPanel/RootToggle/1/Label", "MallPanel/ButtonPay/Label"}},
        {"Mystery", "StorePanel",
         [] { ShowList(0, {Listed(0, 200001, 999, 85), Listed(1, 200002, 500, 100), Listed(2, 200003, 800, 75, false)}); },
         {"StorePanel/Root/StoreName", "StorePanel/Root/TimeLabel", "StorePanel/Root/RefreshItemLabel", "StorePanel/Toggles/0/Label",
          "StorePanel/Scroll/Grid/0/OneItem/MoneyLabel", "StorePanel/Scroll/Grid/0/OneItem/Dazhe/DazheNum",
          "StorePanel/Scroll/Grid/1/OneItem/MoneyLabel", "StorePanel/Scroll/Grid/0/button/Label", "StorePanel/Root/RefreshBtn/Label"}},
        {"Guild", "StorePanel", [] { ShowList(2, {Table(0, 200001, 20, 0, 3, 3), Table(1, 200002, 60, 2, 0, 1)}); },
         {"StorePanel/Root/StoreName", "StorePanel/Root/ItemLabel", "StorePanel/Scroll/Grid/0/OneItem/CanLabel",
          "StorePanel/Scroll/Grid/1/OneItem/Lock/LockLabel", "StorePanel/Scroll/Grid/1/OneItem/MoneyLabel"}},
        {"HeroShop", "HeroShopPanel", [] { MainHeroShop::ButtonOpen(); },
         {"HeroShopPanel/Tittle/Red", "HeroShopPanel/Grid/0/price", "HeroShopPanel/Grid/1/price", "HeroShopPanel/Pages/1/Label",
          "HeroShopPanel/Grid/0/ButtonGet/Label"}},
    };
}

class ShopScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        if (!SetUpWithTables()) return;
        std::shared_ptr<PlayerData> p = Wanderer(5);
        p->vip = 2;
        p->vipLevelReward = {0};
        DevozazTools::SetRes(ResType::Money, 300, false);
        DevozazTools::SetRes(ResType::VIPExp, 100, false);
        // Lies between the levels of the two guild rows: the row of level 0 is open, while the row
        // of level 2 shows the lock label its case looks for.
        p->meetData->shopBuildLevel = 1;
        DevozazTools::SetRes(ResType::Gold, 3000, false);
        DevozazTools::SetRes(ResType::MeetGongXiang, 80, false);
        ItemControl::AddItem(9500, 226101, 10, false);
        ItemControl::AddItem(9501, MainHeroShop::RedToken, 120, false);
        GameData::gameState = GameState::Main;
        GameUIMain::RegisterTemplate();
        MessageJumpPanel::RegisterTemplate();
        // Templates are registered before they are instantiated by name below; a window added to
        // the cases needs both steps.
        RegisterShopTemplates();
        InstantiateUnderCamera({GameUIMain::TemplateName, MessageJumpPanel::TemplateName, VIPPanel::TemplateName,
                                MallPanel::TemplateName, MainStore::WindowName, MainHeroShop::TemplateName});
    }
    void TearDown() override {
        // The state is static and outlives the test, so it is put back for whichever test runs
        // next in this process.
        GameData::gameState = GameState::Logo;
        ScreenTest::TearDown();
    }
};

TEST_P(ShopScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    // past the pop-in
    ExpectWindowReads(ShowOverMain(45, "shop-", kCamera), kCamera, GetParam().labels, {}, {.shown = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
