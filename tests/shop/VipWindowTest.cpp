// The VIP and recharge window: the header's progress, the VIP page's arrows, gift buttons and gift
// cells, the recharge list, the purchase handed to the account SDK with its two refusals, the pay
// push with its follow-up redraw, and the level gift bought with diamonds.
#include "tests/support/FeatureFixture.h"
#include "tests/support/MainScreen.h"
#include "tests/support/WindowParts.h"
#include "tests/shop/ShopTips.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/PlayerData.h"
#include "src/items/ItemControl.h"
#include "src/main/cells/One_Item.h"
#include "src/net/SendPackage.h"
#include "src/login/GameUILogin.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "src/shop/PayPanel.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz::test {
namespace {

// Levels run from 0 to 15. Levels - 1 is the top one, which has no next level to show and no
// forward arrow.
constexpr int32_t Levels = 16;

// The account SDK's game side, as far as a purchase needs it.
class Sdk : public eng::Component, public SDKManagerAdapter {
public:
    // Both callbacks stay empty because the purchase test judges the SDK path by its analytics
    // event, not by anything these would do.
    void OnInitCallBack(const std::string&) override {}
    void ShowUpdate(const std::string&, const std::string&, bool, bool, const std::string&) override {}
};

// The VIP data reply: level, experience, no events, the gifts taken, the products bought.
Body VipData(uint8_t vip, int32_t exp, std::vector<uint8_t> taken = {}, std::vector<int32_t> bought = {}) {
    // The write order is the reply's layout. Both lists go out with a one-byte count in front, the
    // gift levels as bytes and the product ids as ints. Fields the tests do not vary are written
    // as 0.
    Body b(PayPanel::SM_VIP_INFO);
    b.Byte(vip).Int(exp).Byte(0).Byte(static_cast<uint8_t>(taken.size()));
    for (uint8_t l : taken) b.Byte(l);
    b.Byte(0).Byte(static_cast<uint8_t>(bought.size()));
    for (int32_t p : bought) b.Int(p);
    b.Byte(0).Short(0).Byte(0).Byte(0);
    return b;
}

class VipWindowTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // The texts with a meaning for the checks are short and distinct, so a label filled from
        // the wrong id shows at once. "${0}" puts the currency sign before the table's price.
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40352, "Gift"}, {-40353, "Rights"}, {-40354, "view"}, {-40355, "${0}"},
                                                        {-900, "Gems"}, {-901, "Month card"}, {-902, "King card"},
                                                        {-910, "first double"}, {-911, "again"}});
        std::vector<TableRow> vip;
        // Each level needs 300 to reach the next, except level 5 with a target of 0 for the
        // header's edge case. The gift price is 100 times the level, so level 2 costs 200. Only
        // level 3 has the larger gift in row 70.
        for (int32_t l = 0; l < Levels; ++l)
            vip.push_back({l, {{"money", l == 5 ? "0" : "300"}, {"info_i18n", "-40353"}, {"price", std::to_string(100 * l)},
                               {"showPrice", "was"}, {"reward", l == 3 ? "70" : "71"}}});
        LoadTable(XmlType::vipTemplate, vip);
        LoadTable(XmlType::itemTemplate, {{2001, {{"quality", "1"}}}, {2002, {{"quality", "1"}}}, {2003, {{"quality", "1"}}}});
        // Items are id and count pairs, and resources are type and amount pairs. Row 70 therefore
        // holds three items and two resources, five goods in all, and row 71 a single resource.
        LoadTable(XmlType::dropFixedTemplate, {{70, {{"item", "2001|1|2002|2|2003|3"}, {"resource", "1|500|2|10"}}},
                                               {71, {{"resource", "1|100"}}}});
        // One product of each type, 0 to 2. Only the first is recommended and has a second info
        // text, which the list shows once the product has been bought.
        LoadTable(XmlType::vipShopTemplate,
                  {{0, {{"ProductID", "1000"}, {"price", "0.99"}, {"name_i18n", "-900"}, {"iconid", "main_zuanshi"}, {"type", "0"},
                        {"reward", "60"}, {"recommend", "1"}, {"info_i18n", "-910"}, {"info1_i18n", "-911"}}},
                   {1, {{"ProductID", "1001"}, {"price", "4.99"}, {"name_i18n", "-901"}, {"iconid", "main_zuanshi"}, {"type", "1"},
                        {"reward", "300"}, {"info_i18n", "-910"}}},
                   {2, {{"ProductID", "1002"}, {"price", "19.99"}, {"name_i18n", "-902"}, {"iconid", "main_zuanshi"}, {"type", "2"},
                        {"reward", "980"}, {"info_i18n", "-910"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.id = 57;
            p.vip = 3;
        }));
        VIPPanel::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(VIPPanel::TemplateName));
        driver.Step();
        window = VIPPanel::instance();
        ASSERT_NE(window, nullptr);
        // The component belongs to its game object; the fixture keeps a plain pointer.
        // InstallHooks is called here so that it is done before a test starts a purchase.
        sdk = eng::GameObject::Create("SDK")->AddComponent<Sdk>();
        sdk->InstallHooks();
        auto server = std::make_shared<ServerData>();
        server->id = 3;
        // saveServer is static and shares ownership of the object, so the server data stays alive
        // after SetUp returns.
        GameUILogin::saveServer = server;
        tips.Listen();
    }

    eng::GameObject* Find(const std::string& path) const { return window->gameObject()->FindChild(path); }
    std::string Text(const std::string& path) const { return ::testsupport::LabelAt(window->gameObject(), path); }
    bool Shown(const std::string& path) const { return ::testsupport::ShownAt(window->gameObject(), path); }
    // Each test calls this before it opens or redraws the window, because the header, the gift
    // buttons and the list are drawn from the data this reply leaves.
    void Vip(Body reply) { Answered(PayPanel::CM_VIP_INFO, {std::move(reply)}, [] { PayPanel::GetVipInfo(); }); }
    // A click on the product cell of id.
    void BuyProduct(int32_t id) {
        eng::GameObject* cell = Find("Pay/Grid/" + std::to_string(id));
        // A failed ASSERT leaves this helper but not its caller, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there as well.
        ASSERT_NE(cell, nullptr);
        eng::ui::EventSystem::ClickObject(cell);
    }
    // This is a running total, so a test has to take it before and after a click and compare the
    // two.
    int Orders() const { return static_cast<int>(eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, "paySDKOpen")); }

    VIPPanel* window = nullptr;
    Sdk* sdk = nullptr;
    ShopTips tips;
};

TEST_F(VipWindowTest, TheHeaderShowsTheWayToTheNextLevel) {
    struct Case {
        uint8_t vip;
        int32_t exp;
        bool next;
        const char* expText;
        float bar;
        const char* left;
    };
    // With 150 of 300 the bar stands at one half and 150 remain. A target of 0 must not become a
    // division by zero or a negative remainder: the bar is full and 0 remains, although 40 are
    // held.
    const Case cases[] = {
        {3, 150, true, "150/300", 0.5f, "150"},
        {5, 40, true, "40/0", 1.0f, "0"}, // a row without a target: a full bar, nothing to pay
        {Levels - 1, 900, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vip);
        ASSERT_NO_FATAL_FAILURE(Vip(VipData(c.vip, c.exp)));
        VIPPanel::ButtonOpen(true);
        EXPECT_EQ(Text("Head/NowVip"), std::to_string(c.vip));
        // Asserted, not merely expected, because the lines below dereference parts under this
        // node.
        ASSERT_EQ(Shown("Head/NextVip"), c.next);
        // At the top level the whole next-level block is hidden, so the remaining fields of that
        // case are never read.
        if (!c.next) continue;
        EXPECT_EQ(Text("Head/NextVip/Vip2"), std::to_string(c.vip + 1));
        EXPECT_EQ(Text("Head/NextVip/Exp"), c.expText);
        EXPECT_FLOAT_EQ(Find("Head/NextVip/Tiao")->GetComponent<eng::ui::Sprite>()->fillAmount(), c.bar);
        EXPECT_EQ(Text("Head/NextVip/ZS"), c.left);
    }
}

TEST_F(VipWindowTest, TheArrowsAndGiftButtonsFollowTheLevelShown) {
    struct Case {
        uint8_t vip;
        int presses; // > 0 forward, < 0 back
        int32_t shown;
        bool reduce, add;
        bool got, buy;
    };
    // got follows the list of gifts taken, and buy needs a level that is reached and not yet
    // taken. Level 4 with the player at 3 has neither. Five steps back from 3 stop at 0, which is
    // reached and untaken, so its gift can be bought.
    const Case cases[] = {
        {0, 0, 0, false, true, false, true},
        {3, 0, 3, true, true, true, false}, // level 3's gift is taken
        {3, 1, 4, true, true, false, false}, // not reached yet: neither
        {3, -5, 0, false, true, false, true}, // clamped at 0
        {Levels - 1, 0, Levels - 1, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vip) + " " + std::to_string(c.presses));
        ASSERT_NO_FATAL_FAILURE(Vip(VipData(c.vip, 0, {3})));
        // Opening sets the shown level back to the player's own, so a case does not start from
        // where the last one left the arrows.
        VIPPanel::ButtonOpen(true);
        // At most one of the two loops runs, depending on the sign of presses; with 0 the window
        // stays at the level it opened on.
        for (int i = 0; i < c.presses; ++i) window->AddVip();
        for (int i = 0; i > c.presses; --i) window->ReduceVip();
        EXPECT_EQ(window->vipIndex, c.shown);
        EXPECT_EQ(Shown("Vip/ReduceVip"), c.reduce);
        EXPECT_EQ(Shown("Vip/AddVip"), c.add);
        // The labels name the level the arrow leads to: at 3 they read VIP2 and VIP4. They are
        // checked only for a visible arrow, since at an end there is no such level.
        if (c.reduce) {
            EXPECT_EQ(Text("Vip/ReduceVip/Label"), "VIP" + std::to_string(c.shown - 1) + "\nview");
        }
        if (c.add) {
            EXPECT_EQ(Text("Vip/AddVip/Label"), "VIP" + std::to_string(c.shown + 1) + "\nview");
        }
        EXPECT_EQ(Shown("Vip/Right/Got"), c.got);
        EXPECT_EQ(Shown("Vip/Right/ButtonGet"), c.buy);
    }
    // The last case leaves the window at level 15, so the price is 100 * 15 = 1500.
    EXPECT_EQ(Text("Vip/Right/Sell/Money"), "was\n[FFBB00]" + std::to_string(100 * (Levels - 1)));
}

TEST_F(VipWindowTest, TheGiftFillsItsCellsItemsFirst) {
    ASSERT_NO_FATAL_FAILURE(Vip(VipData(3, 0)));
    VIPPanel::ButtonOpen(true);
    // Builds one digit per existing cell and skips the missing ones, so the length of the string
    // also tells how many cells there are.
    auto shown = [this] {
        std::string s;
        for (int k = 1; k <= 6; ++k)
            if (Find("Vip/Right/Grid/" + std::to_string(k))) s += Shown("Vip/Right/Grid/" + std::to_string(k)) ? '1' : '0';
        return s;
    };
    // Level 3's gift has three items and two resources, which fill five of the six cells and leave
    // the last one hidden.
    EXPECT_EQ(shown(), "111110");
    EXPECT_EQ(Find("Vip/Right/Grid/4")->GetComponent<One_Item>()->resType, static_cast<ResType>(1));
    // With four cells: the three items and the first resource.
    eng::Object::DestroyImmediate(Find("Vip/Right/Grid/6"));
    eng::Object::DestroyImmediate(Find("Vip/Right/Grid/5"));
    window->RefreshVip();
    EXPECT_EQ(shown(), "1111");
    EXPECT_EQ(Find("Vip/Right/Grid/3")->GetComponent<One_Item>()->item->num, 3);
    EXPECT_EQ(Find("Vip/Right/Grid/4")->GetComponent<One_Item>()->resType, static_cast<ResType>(1));
}

TEST_F(VipWindowTest, TheRechargeListShowsEachProduct) {
    // Product 1 is reported as bought and product 0 is not, so the first-purchase mark on product
    // 0 has to follow its own id and not the mere presence of a purchase.
    ASSERT_NO_FATAL_FAILURE(Vip(VipData(3, 0, {}, {1})));
    VIPPanel::ButtonOpen(false);
    EXPECT_FALSE(Shown("Vip"));
    ASSERT_TRUE(Shown("Pay/Grid/0"));
    EXPECT_EQ(Text("Pay/Grid/0/Name"), "Gems");
    EXPECT_EQ(Text("Pay/Grid/0/Cost"), "$0.99");
    EXPECT_EQ(Text("Pay/Grid/0/Get"), "60");
    EXPECT_TRUE(Shown("Pay/Grid/0/TJ"));
    EXPECT_TRUE(Shown("Pay/Grid/0/SB")) << "a first purchase never made";
    EXPECT_EQ(Text("Pay/Grid/0/PS"), "first double");
    EXPECT_FALSE(Shown("Pay/Grid/1/TJ"));
    EXPECT_FALSE(Shown("Pay/Grid/1/SB")) << "only type 0 carries the mark";
    EXPECT_EQ(Text("Pay/Grid/2/Name"), "King card");

    // The reply now names product 0 as bought. After the redraw its mark is gone and its text
    // switches from the info text to the info1 text.
    ASSERT_NO_FATAL_FAILURE(Vip(VipData(3, 0, {}, {0})));
    window->RefreshPay();
    EXPECT_FALSE(Shown("Pay/Grid/0/SB"));
    EXPECT_EQ(Text("Pay/Grid/0/PS"), "again");
    // Closing leaves the template only; the next drawing makes the cells again.
    window->ButtonClose();
    EXPECT_EQ(Find("Pay/Grid")->transform().childCount(), 1);
    VIPPanel::ButtonOpen(false);
    // The count is 3 for three products, not 4, so the template left by closing counts as one of
    // the cells.
    EXPECT_EQ(Find("Pay/Grid")->transform().childCount(), 3);
}

TEST_F(VipWindowTest, APurchaseGoesToTheSdkUnlessItsCardIsHeld) {
    ASSERT_NO_FATAL_FAILURE(Vip(VipData(3, 0)));
    VIPPanel::ButtonOpen(false);
    struct Case {
        int32_t product;
        int32_t monthDay, king;
        bool ordered;
        const char* tip;
    };
    // The month card is refused with 2 days left but sold again with 1. The king card is refused
    // while its status is 1. Product 0 ignores both values, even at 5.
    const Case cases[] = {
        {1, 2, 0, false, "L-20126"}, {1, 1, 0, true, nullptr}, {2, 0, 1, false, "L-20165"}, {2, 0, 0, true, nullptr},
        {0, 5, 5, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        player->vipMonthDay = c.monthDay;
        player->vipKingStatus = c.king;
        const int before = Orders();
        const int32_t money = player->GetRes(ResType::Money);
        // Tips pile up in one list over the loop, so it is cleared for a tip to count only for the
        // case that raised it.
        tips.texts.clear();
        ASSERT_NO_FATAL_FAILURE(BuyProduct(c.product));
        // The chosen product is recorded even when the purchase is then refused, so nowBuy alone
        // does not mean that an order was made.
        EXPECT_EQ(window->nowBuy, c.product);
        EXPECT_EQ(Orders() - before, c.ordered ? 1 : 0);
        EXPECT_EQ(tips.Has(c.tip ? c.tip : ""), c.tip != nullptr);
        EXPECT_EQ(player->GetRes(ResType::Money), money) << "nothing is granted before the server says so";
    }
}

TEST_F(VipWindowTest, ThePayPushShowsItsGoodsAndRedrawsAfterTheNewVipData) {
    ASSERT_NO_FATAL_FAILURE(Vip(VipData(3, 150)));
    VIPPanel::ButtonOpen(false);
    // The window is closed before the push arrives, and its parts must still be brought up to
    // date.
    window->ButtonClose();
    MessageJumpPanel::RegisterTemplate();
    ASSERT_TRUE(eng::Templates::Instantiate(MessageJumpPanel::TemplateName));
    driver.Step();
    // The award list is static and may hold entries from before, which would spoil the exact size
    // checked below.
    MessageJumpPanel::awardList.clear();
    // The reply is set up before the push, because the push itself makes the client ask for the
    // VIP data again.
    game.Server().SetReply(PayPanel::CM_VIP_INFO, {Written(VipData(4, 20, {}, {0}))});
    Body push(VIPPanel::SM_VIP_BUY);
    // The pair 2 and 60 is the part the award list must show, as 60 of ResType::Money.
    push.Byte(1).Byte(2).Int(60).Byte(0).Byte(0);
    ASSERT_NO_FATAL_FAILURE(Pushed(std::move(push)));
    // The push and the new VIP data arrive in separate steps. Waiting for level 4 makes sure the
    // second one has been applied before the header and the list are checked.
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return player->vip == 4; }, game.Wait));
    ASSERT_EQ(MessageJumpPanel::awardList.size(), 1u);
    EXPECT_EQ(MessageJumpPanel::awardList[0]->resultRes[ResType::Money], 60);
    EXPECT_EQ(Text("Head/NowVip"), "4");
    EXPECT_EQ(Text("Head/NextVip/Exp"), "20/300");
    EXPECT_FALSE(Shown("Pay/Grid/0/SB")) << "the list is redrawn with the product bought";

    // A refused VIP request leaves the window as it was.
    game.Server().SetReply(PayPanel::CM_VIP_INFO, {Written(std::move(Body(SendPackage::SM_PROTOCOL).Short(1).Short(PayPanel::SM_VIP_INFO)))});
    Body again(VIPPanel::SM_VIP_BUY);
    again.Byte(0);
    ASSERT_NO_FATAL_FAILURE(Pushed(std::move(again)));
    // A refusal changes no player data that could be waited for, so the emptied wait pool is the
    // sign that the answer has come in.
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
    EXPECT_EQ(Text("Head/NowVip"), "4");
    EXPECT_EQ(player->vip, 4);
}

TEST_F(VipWindowTest, ALevelGiftIsBoughtWithDiamonds) {
    ASSERT_NO_FATAL_FAILURE(Vip(VipData(3, 0, {0, 1})));
    VIPPanel::ButtonOpen(true);
    window->ReduceVip(); // level 2 costs 200
    // One diamond below the price of 200, to pin the limit: the window must stop here with a tip.
    player->SetRes(ResType::Money, 199, false);
    window->GetReward();
    EXPECT_TRUE(tips.Has("L-10013"));
    EXPECT_TRUE(net->waitPool().empty()) << "nothing is asked";

    // The price is taken when the reply comes in, which leaves 250 - 200 = 50.
    player->SetRes(ResType::Money, 250, false);
    Body gift(ItemControl::SM_ITEM_MESSAGE);
    gift.Byte(0);
    ASSERT_NO_FATAL_FAILURE(Answered(VIPPanel::CM_VIP_LEVEL_REWARD, {std::move(gift)}, [this] { window->GetReward(); }));
    std::string error;
    std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
    // Guards the sent.back() below, which is undefined on an empty vector. The frame's body is the
    // level alone, in one byte.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(::testsupport::LoopbackGame::BodyHex(sent.back()), "02");
    // The client adds the bought level to its own list on the reply, without asking for the VIP
    // data again. The Got mark checked below depends on it.
    EXPECT_EQ(player->vipLevelReward, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(player->GetRes(ResType::Money), 50);
    eng::GameObject* dot = testsupport::MainScreenChild("RootTopLeft/Vip/Button/Red");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->activeSelf()) << "level 3's gift is still to take";
    EXPECT_TRUE(Shown("Vip/Right/Got"));

    // A refusal changes nothing.
    player->SetRes(ResType::Money, 1000, false);
    ASSERT_NO_FATAL_FAILURE(Answered(VIPPanel::CM_VIP_LEVEL_REWARD,
                                     {std::move(Body(SendPackage::SM_PROTOCOL).Short(1).Short(ItemControl::SM_ITEM_MESSAGE))},
                                     [this] { window->AddVip(); window->GetReward(); }));
    EXPECT_EQ(player->vipLevelReward, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(player->GetRes(ResType::Money), 1000);
}

} // namespace
} // namespace Devozaz::test
