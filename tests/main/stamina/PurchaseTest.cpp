// The stamina and energy purchase against the sandbox: the state request before the offer, the
// price ladder and the order of the client's checks, the purchase request and the gain shown from
// the table, and the replies that are refused or cut short.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/app/Debuger.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/PhyManager.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/shop/VIPPanel.h"
#include "tests/net/NetFixture.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// Works the purchase window over small price tables in two ways: Offer shows it directly, for
// prices, texts and refusals, while ButtonOpen goes through the sandbox server with scripted
// replies. Those replies are made of Res entries joined by Reply20008. The static counts PhyTime
// and EnergyTime choose the price and the purchases left, and the money and resource amounts
// decide which refusal comes. Results are read from the labels, the recorded events, the frames
// the server received and the award queue.
json Res(int type, int value, int count) {
    return json::array({F("byte", type), F("int", value), F("int", 0), F("byte", count)});
}

// Writes the number of entries as a byte and then the fields of each entry in one flat list, so
// two Res entries give 1 + 2 * 4 = 9 fields.
json Reply20008(std::initializer_list<json> entries) {
    json fields = json::array({F("byte", static_cast<int>(entries.size()))});
    for (const json& e : entries)
        for (const json& f : e) fields.push_back(f);
    return Frame(20008, fields);
}

// In the calls below, kind 1 is stamina and kind 0 is energy. The player keeps the default vip,
// whose row allows three stamina purchases and two energy purchases; the limit cases rest on these
// numbers.
class PurchaseTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // The two named texts have a placeholder, so their numbers can be checked. Other ids of
        // the range read as L and the id, such as L-20095.
        SetNamedLanguageTexts(-45000, 2000, {{-40817, "left {0}"}, {-40884, "short by {0}"}});
        // In rows 39 and 40 the first number is the amount gained and the rest are the prices in
        // order: 60 stamina for 10, 20 and then 50, and 30 energy for 15 and then 25.
        LoadTable(XmlType::constantTemplate, {{22, {{"value", "100"}}},
                                              {28, {{"value", "80,10"}}},
                                              {39, {{"value", "30,15,25"}}},
                                              {40, {{"value", "60,10,20,50"}}}});
        LoadTable(XmlType::vipTemplate, {{0, {{"phy", "3"}, {"enery", "2"}}}});
        player = std::make_shared<PlayerData>();
        player->id = 1;
        player->physicalMax = 100;
        player->energyMax = 80;
        NetData::playerData = player;
        control = MessageControl::Create(*GameControl::instance()->gameObject());
        testsupport::MakeAwardPopup(driver);
        // The template has to be registered before Instantiate can find it by its name.
        GameUIPhysical::RegisterTemplate();
        eng::Templates::Instantiate(GameUIPhysical::TemplateName);
        driver.Step();
        window = GameUIPhysical::instance();
        ASSERT_NE(window, nullptr);
        // Drops whatever was recorded during the setup, so a later lookup finds the records of the
        // test itself.
        eng::Analytics::Clear();
    }
    // The path must lead from the window to an object with a Label; nothing is checked on the way.
    std::string Text(const char* path) const {
        eng::GameObject* o = window->gameObject()->FindChild(path);
        return o->GetComponent<eng::ui::Label>()->text();
    }
    // Collects the floating texts from the recorded window events, in the order they were raised.
    // An event without arguments is skipped, as there is no text to read.
    std::vector<std::string> Heads() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.id == static_cast<int32_t>(UIManager::MessageInfo::HeadInfo) && !e.objs.empty())
                out.push_back(std::any_cast<std::string>(e.objs[0]));
        return out;
    }
    // The offer of type as the window shows it, without the state request.
    Phy& Offer(ResType type) {
        window->phy->Show(type);
        return *window->phy;
    }

    std::shared_ptr<PlayerData> player;
    MessageControl* control = nullptr;
    GameUIPhysical* window = nullptr;
};

TEST_F(PurchaseTest, ThePriceOfEachPurchaseOfTheDayFollowsTheLadder) {
    // Purchase number count + 1 costs: 10, 20, then the last price for the third and every later.
    for (auto [count, price] : std::vector<std::pair<int32_t, int32_t>>{{0, 10}, {1, 20}, {2, 50}, {5, 50}}) {
        EXPECT_EQ(PhyManager::PayMoney(1, count + 1), price) << count;
        // The count has to be set before the offer is shown, since the price label is filled from
        // it.
        PhyManager::PhyTime = count;
        Offer(ResType::Physical);
        EXPECT_EQ(Text("Phy/Price/Label"), std::to_string(price)) << count;
    }
    // Purchases are numbered from 1, so number 0 costs nothing, whereas a row without prices gives
    // nullopt.
    EXPECT_EQ(PhyManager::PayMoney(1, 0), 0);
    EXPECT_EQ(PhyManager::PayMoney(0, 1), 15) << "energy reads row 39";
    EXPECT_EQ(PhyManager::PhyValue(), 60);
    EXPECT_EQ(PhyManager::EnergyValue(), 30);
    EXPECT_EQ(PhyManager::MaxEnergy(), 80);
}

TEST_F(PurchaseTest, TheOfferShowsThePartOfItsResourceAndThePurchasesLeft) {
    // One of the two energy purchases is used: one is left, and the next costs the second price,
    // 25.
    PhyManager::EnergyTime = 1;
    Offer(ResType::Energy);
    EXPECT_FALSE(window->phy->TiLi->activeSelf());
    EXPECT_TRUE(window->phy->JingLi->activeSelf());
    EXPECT_EQ(Text("Phy/Title"), "L-40816");
    EXPECT_EQ(Text("Phy/Desc"), "left 1");
    EXPECT_EQ(Text("Phy/JingLi/Value"), DevozazTools::GetResLanguage(ResType::Energy) + "+30");
    EXPECT_EQ(Text("Phy/Price/Label"), "25");
    PhyManager::PhyTime = 3; // the daily limit reached before opening: the offer still opens
    Offer(ResType::Physical);
    // The same window showed energy a moment ago, so this also proves that the stamina part is
    // switched on again.
    EXPECT_TRUE(window->phy->TiLi->activeSelf());
    EXPECT_EQ(Text("Phy/Title"), "L-40815");
    EXPECT_EQ(Text("Phy/Desc"), "left 0");
}

// Runs each refusal with the state that causes it, and with pairs of causes at once to fix which
// check comes first: money, then the daily limit, then the cap.
TEST_F(PurchaseTest, TheChecksComeInOrderAndARefusalSendsNothing) {
    struct Case {
        const char* name;
        ResType type;
        int32_t money, count, amount;
        const char* head; // the floating text, or none
        const char* box;  // the shortfall box's text, or none
    };
    // The shortfall is the price less the money held. With three purchases made, the fourth costs
    // 50, so 5 in hand gives 45; the first energy purchase gives 15 - 3 = 12. In the row with
    // count 2 and amount 80 both the limit and the cap are reached, and the limit's text wins.
    const Case cases[] = {
        {"money short", ResType::Physical, 5, 0, 0, nullptr, "short by 5"},
        {"money short at the limit", ResType::Physical, 5, 3, 0, nullptr, "short by 45"},
        {"energy short", ResType::Energy, 3, 0, 0, nullptr, "short by 12"},
        {"limit", ResType::Physical, 500, 3, 0, "L-20095", nullptr},
        {"limit before the cap", ResType::Energy, 500, 2, 80, "L-20095", nullptr},
        {"stamina at its cap", ResType::Physical, 500, 0, 100, "L-10018", nullptr},
        {"energy at its cap", ResType::Energy, 500, 0, 80, "L-10017", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The events and boxes of the previous case must go, or they would be counted for this
        // one.
        events.clear();
        GameUIMessageBox::CloseAll();
        DevozazTools::SetRes(ResType::Money, c.money, false);
        DevozazTools::SetRes(c.type, c.amount, false);
        (c.type == ResType::Physical ? PhyManager::PhyTime : PhyManager::EnergyTime) = c.count;
        Offer(c.type).OkHandle();
        const std::vector<std::string> heads = Heads();
        if (c.head) {
            ASSERT_EQ(heads.size(), 1u);
            EXPECT_EQ(heads[0], c.head);
        } else {
            EXPECT_TRUE(heads.empty());
        }
        One_YesNoBox* box = GameUIMessageBox::instance()->yesNoBoxlist.empty()
                                ? nullptr
                                : GameUIMessageBox::instance()->yesNoBoxlist.front().Get();
        // A box in the list need not be on screen, so its active flag decides.
        const bool boxShown = box && box->gameObject()->activeSelf();
        EXPECT_EQ(boxShown, c.box != nullptr);
        if (c.box && boxShown) {
            EXPECT_EQ(box->label->text(), c.box);
        }
    }
    // Checked once after the loop: a request sent by any of the cases would still be waiting for
    // its reply, as none is served here.
    EXPECT_EQ(net->WaitingReplies(MessageControl::SM_RESOURCE_REPLY), 0u) << "nothing was sent";
}

TEST_F(PurchaseTest, TheShortfallBoxsYesOpensTheRechargePageAndNoNothing) {
    DevozazTools::SetRes(ResType::Money, 0, false);
    // No comes first because lastOpened is static: after a Yes it would hold 0 and the check for
    // -1 could not pass.
    for (bool yes : {false, true}) {
        Offer(ResType::Physical).OkHandle();
        One_YesNoBox* box = GameUIMessageBox::instance()->yesNoBoxlist.front().Get();
        yes ? box->ButtonYes() : box->ButtonNo();
        EXPECT_EQ(VIPPanel::lastOpened, yes ? 0 : -1);
    }
}

TEST_F(PurchaseTest, TheOfferWaitsForTheStateAndTheGainIsTheTablesAmount) {
    // The state reply sets 300 money, 40 stamina and one purchase made; the purchase reply sets
    // 280, 125 and two. Stamina rises by 85 and not by the table's 60, so the two sources of the
    // gain can be told apart.
    Serve(Game(json::array(), {{"10008", json::array({Reply20008({Res(2, 300, 0), Res(3, 40, 1)})})},
                               {"10010", json::array({Reply20008({Res(2, 280, 0), Res(3, 125, 2)})})}}));
    Debuger::EnableLog = true;
    // Capturing starts before the purchase, so that the quest event counted at the end is in it.
    eng::LogCapture log;
    GameUIPhysical::ButtonOpen(1);
    EXPECT_FALSE(window->IsShow()) << "nothing shows before the state reply";
    ASSERT_TRUE(StepUntil([&] { return window->IsShow(); }));
    ASSERT_EQ(ServerFrames(MessageControl::CM_RESOURCE_REPLY).size(), 1u);
    // Stamina is asked for as byte 3, the same type number its entry has in the reply.
    EXPECT_EQ(ServerFrames(MessageControl::CM_RESOURCE_REPLY).front().Body(), std::vector<uint8_t>{3});
    // One purchase is made, so the second price of row 40 applies.
    EXPECT_EQ(Text("Phy/Price/Label"), "20") << "the reply's count prices the next purchase";
    window->phy->OkHandle();
    EXPECT_FALSE(window->IsShow()) << "the window closes as the purchase is sent";
    ASSERT_TRUE(StepUntil([&] { return !MessageJumpPanel::awardList.empty(); }));
    ASSERT_EQ(ServerFrames(MessageControl::CM_RESOURCE_BUY).size(), 1u);
    EXPECT_EQ(ServerFrames(MessageControl::CM_RESOURCE_BUY).front().Body(), std::vector<uint8_t>{3});
    EXPECT_EQ(DevozazTools::GetRes(ResType::Physical), 125) << "the figure follows the server";
    const RewardData& gain = *MessageJumpPanel::awardList.front();
    ASSERT_NE(gain.resultRes.Find(ResType::Physical), nullptr);
    EXPECT_EQ(*gain.resultRes.Find(ResType::Physical), 60) << "the table's amount, not the reply's";
    EXPECT_FALSE(MessageJumpPanel::isAdd.front()) << "the reply stored it already";
    const eng::AnalyticsRecord* spent = eng::Analytics::Last(eng::AnalyticsRecord::Kind::CoinSpent, "getPhysicalStreng");
    ASSERT_NE(spent, nullptr);
    // The reply has already raised the count to two, for which the next price is 50. An amount of
    // 20 shows that the price paid was kept, and 300 - 20 = 280 is left.
    EXPECT_EQ(spent->params, (eng::AnalyticsRecord::Params{{"coinType", "2"}, {"amount", "20"}, {"balance", "280"}}))
        << "the price of the purchase just made, the money left";
    EXPECT_EQ(log.Count("quest event 35 [3]"), 1u) << "BuyResource is reported once";
    // The flag is static and outlives the test, so it is switched off again for the tests that
    // follow.
    Debuger::EnableLog = false;
}

TEST_F(PurchaseTest, ARefusedStateRequestOpensNothing) {
    // The refusal comes as frame 20000 and names the reply it replaces, 20008, which is how the
    // wait for that reply ends.
    Serve(Game(json::array(), {{"10008", json::array({Frame(20000, json::array({F("short", -20001), F("short", 20008)}))})}}));
    GameUIPhysical::ButtonOpen(0);
    // Without this wait the window would be closed simply because no answer had come yet, and the
    // check below would prove nothing.
    ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(MessageControl::SM_RESOURCE_REPLY) == 0; }));
    driver.Step(3);
    EXPECT_FALSE(window->IsShow());
    // Kind 0, energy, is asked for as byte 4.
    EXPECT_EQ(ServerFrames(MessageControl::CM_RESOURCE_REPLY).front().Body(), std::vector<uint8_t>{4});
}

TEST_F(PurchaseTest, AStateReplyCutShortIsLoggedAndChangesNothing) {
    // Two entries announced, one sent.
    Serve(Game(json::array(), {{"10008", json::array({Frame(20008, json::array({F("byte", 2), F("byte", 3), F("int", 90), F("int", 0), F("byte", 1)}))})}}));
    // The value 7 differs from the 90 in the entry that did arrive, so a reply applied halfway
    // would show in the amount, and in PhyTime as 1.
    DevozazTools::SetRes(ResType::Physical, 7, false);
    eng::LogCapture log;
    GameUIPhysical::ButtonOpen(1);
    ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(MessageControl::SM_RESOURCE_REPLY) == 0; }));
    driver.Step(3);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Physical), 7);
    EXPECT_EQ(PhyManager::PhyTime, 0);
    EXPECT_FALSE(window->IsShow());
    EXPECT_GT(log.Count("count "), 0u);
}

TEST_F(PurchaseTest, BadRowsRefuseThePurchaseWithALog) {
    eng::LogCapture log;
    // The row now has the amount 60 but no price after it.
    LoadTable(XmlType::constantTemplate, {{40, {{"value", "60"}}}});
    EXPECT_EQ(PhyManager::PayMoney(1, 1), std::nullopt);
    // With plenty of money the shortfall cannot be the reason for the refusal; only the missing
    // price is left.
    DevozazTools::SetRes(ResType::Money, 1000, false);
    Offer(ResType::Physical).OkHandle();
    EXPECT_GT(log.Count("names no price"), 0u);
    EXPECT_TRUE(Heads().empty());
    EXPECT_EQ(Text("Phy/Price/Label"), "-");
    // A vip level without a row allows 0 purchases and does not fall back on the three of row 0.
    player->vip = 7; // no row of its own: no purchase allowed
    EXPECT_EQ(PhyManager::VipCount(1), 0);
}

} // namespace
} // namespace Devozaz::test
