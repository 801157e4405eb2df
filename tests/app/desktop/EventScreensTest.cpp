// The limited-time, first-recharge, multi-day and seven-day windows over the main city, painted at
// the render size as a player reads them: each label's text in its box and standing out from what
// lies under it, the labels that carry the events' names, counts and times among them, and no
// sprite showing its name. With DEVOZAZ_SCREENS set to a folder, each is also written there as a
// PNG to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/TimeManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/UserDataManager.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/shop/FirstPayPanel.h"
#include "src/shop/LimitTimeReward.h"
#include "src/shop/OADataManager.h"
#include "src/shop/SevenPanel.h"
#include "src/shop/ShopWindows.h"
#include "src/shop/SomeDayPanel.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace Devozaz::test {
namespace {

// Fills the event list with made-up entries, opens one of four event windows over the main city
// and has its labels checked. Gold() makes the rewards and costs, Entry() builds one event around
// them, and Events() replaces the manager's list, which the first three cases do before opening
// their window; the seven-day case writes SevenPanel's static fields instead. The event list and
// the game state outlive a test, so TearDown empties the one and sets the other to Logo.
std::shared_ptr<RewardData> Gold(int32_t amount) {
    auto r = std::make_shared<RewardData>();
    r->resultRes[ResType::Gold] = amount;
    r->resultItem.push_back(std::make_shared<ItemData>(0, 200001, 2));
    return r;
}

// Much follows from sub: with 1 the reward waits to be collected and holds 100 gold, with 2 the
// event is unfinished and holds 200 gold, and the same number goes to tDay7Show.
std::shared_ptr<OAData> Entry(int32_t index, int32_t sub, EnterPannel panel, OAPannelType layout, const std::string& title) {
    auto e = std::make_shared<OAData>();
    e->tIndex = index;
    e->tSubIndex = sub;
    e->tEnterPannel = static_cast<int32_t>(panel);
    e->tOAPannelType = static_cast<int32_t>(layout);
    e->tOABottonStatus = sub == 1 ? OABottonStatus::WaitGetReward : OABottonStatus::NotFinish;
    e->tCanGetRewardNum = 5;
    e->tTitle = title;
    e->tTag = "Event " + std::to_string(index);
    e->tHeadTitle = "Festival rewards";
    // The end lies 2 days and 3 hours ahead, 183600 seconds, counted from the game's clock so that
    // the time left does not depend on the day the test runs.
    e->tShowEndTime = TimeManager::GetEpochSyn() + 2 * 86400 + 3 * 3600;
    e->tRewardData = Gold(100 * sub);
    e->tDay7Show = static_cast<int16_t>(sub);
    return e;
}

void Events() {
    OADataManager& d = *UserDataManager::Instance().mOADataManager;
    d.ClearData();
    d.tNowDay = 1;
    using P = EnterPannel;
    using L = OAPannelType;
    auto pack = Entry(5, 1, P::EnterPannelNormal, L::OAPannelTypeDiscount, "Stamina pack");
    pack->tOAValue = {"100", "60"};
    auto swap = Entry(9, 1, P::EnterPannelNormal, L::OAPannelTypeExchange, "Gold for diamonds");
    // The cost goes through Gold() too, so the exchange asks for two of item 200001 besides the 10
    // gold.
    swap->tCostData = Gold(10);
    auto firstPay = Entry(6, 1, P::EnterPannelFirstPay, L::OAPannelTypeNormal, "First recharge");
    firstPay->tOAValue = {"", "", "", "10001|10002|10003"};
    // The first two entries share index 12 and so the tag "Event 12"; they differ in sub, which
    // makes one collectable and the other unfinished.
    d.mOADataList = {Entry(12, 1, P::EnterPannelNormal, L::OAPannelTypeNormal, "Log in three days"),
                     Entry(12, 2, P::EnterPannelNormal, L::OAPannelTypeNormal, "Win ten battles"),
                     pack, swap, firstPay,
                     Entry(20, 1, P::EnterPannelDay7, L::OAPannelTypeNormal, "Enter the city"),
                     Entry(21, 2, P::EnterPannelDay7, L::OAPannelTypeNormal, "Win a battle")};
}

std::vector<ScreenCase> Cases() {
    return {
        {"LimitedTime", "LimitTimeReward",
         [] {
             Events();
             LimitTimeReward* w = LimitTimeReward::instance();
             w->ButtonOpen();
             // The buttons are named after the event's index, so "5" is the stamina pack made in
             // Events(). Clicking it brings up the GridThree rows that the label paths below name.
             for (const auto& b : w->btnList)
                 if (b && b->name() == "5") w->ClickFuncBtn(b.Get());
         },
         {"LimitTimeReward/Title", "LimitTimeReward/Time", "LimitTimeReward/FuncBtns/12/Label", "LimitTimeReward/FuncBtns/5/Label",
          "LimitTimeReward/Scroll/GridThree/0/Num", "LimitTimeReward/Scroll/GridThree/0/Zhe",
          "LimitTimeReward/Scroll/GridThree/0/ButtonGet/Label"}},
        {"FirstRecharge", "FirstPayPanel",
         [] {
             Events();
             FirstPayPanel::instance()->ButtonOpen();
         },
         {"FirstPayPanel/Preview/Name", "FirstPayPanel/Grid/0/ButtonGet/Label", "FirstPayPanel/Preview/ButtonLook/Label"}},
        {"MultiDay", "SomeDayPanel",
         [] {
             Events();
             SomeDayPanel::instance()->ButtonOpen();
         },
         {"SomeDayPanel/Days/1/label", "SomeDayPanel/Days/2/label", "SomeDayPanel/Time", "SomeDayPanel/Scroll/GridOne/0/Title",
          "SomeDayPanel/FuncScroll/Grid/20/Label"}},
        {"SevenDay", "SevenPanel",
         [] {
             // These fields are static, so they can be written before the window is opened and are
             // in place when it fills itself.
             SevenPanel::nowDay = SevenPanel::focusDay = 1;
             SevenPanel::canBuyNum = {1, 1, 1, 1, 1, 1, 1};
             SevenPanel::canReceiveNum = {1, 1, 1, 1, 1, 1, 1};
             // A moment 123 hours from now, which is 5 days and 3 hours, in milliseconds since the
             // epoch; it is taken from the system clock and not from TimeManager.
             SevenPanel::saveTime = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      (std::chrono::system_clock::now() + std::chrono::hours(5 * 24 + 3)).time_since_epoch())
                                      .count();
             SevenPanel* w = SevenPanel::instance();
             w->ButtonOpen();
             // Has to follow ButtonOpen(): it switches to the B part, whose labels under
             // FunctionS/B this case reads.
             w->ChooseAB(w->gameObject()->FindChild("Function/B"));
         },
         {"SevenPanel/Back/LastTime", "SevenPanel/Function/1/tian", "SevenPanel/FunctionS/B/last", "SevenPanel/FunctionS/B/Money",
          "SevenPanel/FunctionS/B/Money2", "SevenPanel/FunctionS/B/Get/Label"}},
    };
}

class EventScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        // Without the tables there is nothing to build the windows from, so the rest is left out.
        if (!SetUpWithTables()) return;
        Wanderer(5);
        DevozazTools::SetRes(ResType::Money, 300, false);
        GameData::gameState = GameState::Main;
        GameUIMain::RegisterTemplate();
        MessageJumpPanel::RegisterTemplate();
        RegisterShopTemplates();
        InstantiateUnderCamera({GameUIMain::TemplateName, MessageJumpPanel::TemplateName, LimitTimeReward::TemplateName,
                                FirstPayPanel::TemplateName, SomeDayPanel::TemplateName, SevenPanel::TemplateName});
    }
    void TearDown() override {
        // The manager hangs on the UserDataManager singleton and would carry these events into the
        // next test.
        UserDataManager::Instance().mOADataManager->ClearData();
        GameData::gameState = GameState::Logo;
        ScreenTest::TearDown();
    }
};

TEST_P(EventScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    // The empty braces are the dark list: no label here is singled out as one that shows less than
    // white.
    ExpectWindowReads(ShowOverMain(45, "event-", kCamera), kCamera, GetParam().labels, {}, {.shown = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, EventScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
