// The hero shop: the goods the open day and the "pro" column offer, sorted into pages, the token
// check before a purchase and the tokens taken when the item result arrives; and the store offer
// popup, which hands its offer back once.
#include "tests/support/FeatureFixture.h"
#include "tests/shop/EventFixture.h"
#include "tests/shop/ShopTips.h"

#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/UserDataManager.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/shop/MainHeroShop.h"
#include "src/shop/SteryBuyWindow.h"
#include "tests/support/LoopbackGame.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Red = MainHeroShop::RedToken;

// The defaults make a good that is on offer from the start: pro is "1" and lvScope is 0. Each row
// costs the red token and sells one item, so the total price is simply value times the count
// bought.
TableRow Good(int32_t id, int32_t rid, int32_t price, int32_t page, const char* pro = "1", int32_t lvScope = 0) {
    return {id, {{"Suiid", std::to_string(rid)}, {"value", std::to_string(price)}, {"type_resource", std::to_string(Red)},
                 {"lvScope", std::to_string(lvScope)}, {"pro", pro}, {"page", std::to_string(page)}, {"num", "1"}}};
}

class HeroShopTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // The tip for too few tokens becomes "no" and the token's name, which lets a test check
        // that the right item is named.
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40964, "no {0}"}});
        std::vector<TableRow> items;
        // The token is listed among the items because its name goes into the tip and its stack is
        // kept in the bag like any other item.
        for (int32_t id : {200001, 200002, 200003, 200004, Red}) items.push_back({id, {{"quality", "1"}, {"name_i18n", "-900"}, {"amount", "999"}}});
        LoadTable(XmlType::itemTemplate, items);
        // With the open day at 5, row 1 is left for page 1 and row 4 for page 2. Row 2 fails on
        // pro and row 3 on its day, 9, each for one reason alone.
        LoadTable(XmlType::heroShopTemplate, {Good(1, 200001, 40, 1), Good(2, 200002, 10, 1, "0"), Good(3, 200003, 10, 1, "1", 9),
                                              Good(4, 200004, 10, 2)});
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        // Set once the world is entered and before any test opens the shop, as the goods on offer
        // depend on it.
        UserDataManager::Instance().mServerDataManager->tOpenDay = 5;
        GameUIMessageBox::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(GameUIMessageBox::TemplateName));
        MainHeroShop::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(MainHeroShop::TemplateName));
        driver.Step();
        shop = MainHeroShop::instance();
        ASSERT_NE(shop, nullptr);
        tips.Listen();
    }
    // Translates what is on screen back into table ids. Cells are reused and may be hidden, so
    // inactive ones are skipped. Within a cell, a child whose name is a number is a good, and that
    // number is its position in mHeroShopItemList, not its id; other children are passed over.
    std::vector<int32_t> Shown() const {
        std::vector<int32_t> out;
        for (const auto& cell : shop->oneItemList)
            if (cell && cell->activeSelf())
                for (int i = 0; i < cell->ChildCount(); ++i)
                    if (auto one = eng::ParseInt(cell->GetChild(i)->name())) out.push_back(shop->mHeroShopItemList[static_cast<size_t>(*one)].id);
        return out;
    }
    // Collects the bodies sent under one message id, in sending order, as hexadecimal text. An
    // empty result is how a test shows that a purchase was stopped on the client.
    std::vector<std::string> Bodies(int16_t id) {
        std::string error;
        std::vector<std::string> out;
        for (const sandbox::ReceivedFrame& f : game.SentFrames(&error))
            if (f.id == id) out.push_back(::testsupport::LoopbackGame::BodyHex(f));
        return out;
    }

    MainHeroShop* shop = nullptr;
    ShopTips tips;
};

// Three things are checked in turn: the filter on the first page, the same cell serving the second
// page, and the page number, kept in nowCountry, still being 2 when the shop is opened again.
TEST_F(HeroShopTest, OnlyOfferedGoodsShowOnTheirPageAndThePageSurvivesClosing) {
    MainHeroShop::ButtonOpen();
    EXPECT_TRUE(shop->IsShow());
    EXPECT_EQ(Shown(), std::vector<int32_t>{1}) << "row 2 is not \"pro\" 1, row 3 needs day 9";
    // The player owns no red tokens yet, and an absent stack must read as 0.
    EXPECT_EQ(shop->tittleRed->text(), "0");
    eng::ui::Toggle* two = shop->gameObject()->FindChild("Pages/2")->GetComponent<eng::ui::Toggle>();
    two->Set(true);
    EXPECT_EQ(Shown(), std::vector<int32_t>{4});
    EXPECT_EQ(shop->oneItemList.size(), 1u) << "the cell is reused";
    shop->ButtonClose();
    MainHeroShop::ButtonOpen();
    EXPECT_EQ(shop->nowCountry, 2);
    EXPECT_EQ(Shown(), std::vector<int32_t>{4});
}

// Three of row 1 cost 3 x 40 = 120. With 100 tokens the check stops the purchase before anything
// is sent; with exactly 120 it passes, so the limit itself is enough.
TEST_F(HeroShopTest, ThreeAtFortyNeedAHundredAndTwentyTokens) {
    MainHeroShop::ButtonOpen();
    ItemControl::AddItem(9001, Red, 100, false);
    shop->ClickGetBtn(shop->oneItemList[0].Get());
    // The press only remembers the good. The amount comes later through ClickGetBack, which the
    // test calls itself with true and a count in place of a confirmed box.
    EXPECT_EQ(shop->nowHeroItem.id, 1);
    shop->ClickGetBack(true, 3);
    EXPECT_TRUE(tips.Has("no " + ItemData(0, Red, 0).name));
    EXPECT_TRUE(Bodies(ShopDataManager::CM_HERO_SHOP_BUY).empty());
    // The stack is raised in place, so the remembered good and the open shop stay as they were and
    // the second try differs in the tokens alone.
    player->GetItemByRid(Red)->num = 120;
    Body result(ItemControl::SM_ITEM_MESSAGE);
    // The result carries no token change, so the 120 tokens that vanish are taken by the shop's
    // own handling of the answer.
    result.Byte(0);
    ASSERT_NO_FATAL_FAILURE(Answered(ShopDataManager::CM_HERO_SHOP_BUY, {std::move(result)}, [this] { shop->ClickGetBack(true, 3); }));
    // Two 32-bit numbers: row 1 of the shop table and the count 3. One frame in the list also
    // confirms that the first try sent none.
    EXPECT_EQ(Bodies(ShopDataManager::CM_HERO_SHOP_BUY), std::vector<std::string>{"0000000100000003"});
    EXPECT_EQ(player->GetItemByRid(Red), nullptr) << "120 taken: the stack goes";
    EXPECT_EQ(shop->tittleRed->text(), "0");
}

// One unit at 40 is affordable with 50 tokens, so the request does go out. Tokens taken at sending
// would leave 10; the full 50 show that they are taken only on an item result.
TEST_F(HeroShopTest, ARefusedPurchaseTakesNoTokens) {
    MainHeroShop::ButtonOpen();
    ItemControl::AddItem(9001, Red, 50, false);
    shop->ClickGetBtn(shop->oneItemList[0].Get());
    ASSERT_NO_FATAL_FAILURE(Answered(ShopDataManager::CM_HERO_SHOP_BUY, {Refusal(ItemControl::SM_ITEM_MESSAGE)}, [this] { shop->ClickGetBack(true, 1); }));
    EXPECT_EQ(player->GetItemByRid(Red)->num, 50);
}

// Stands in as the popup's caller. The handler given at opening is a member of this fixture, so a
// test sees how often it was called and which offer came back.
class OfferPopupTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId);
        // One item for each way the popup can show an offer: a fragment with 50 as the first
        // number of effectArg, an item of the same type with effect 9, and an item of another type
        // that belongs on the normal panel.
        LoadTable(XmlType::itemTemplate, {{200001, {{"type", "1"}, {"quality", "1"}, {"effectArg", "50,1"}, {"amount", "999"}}},
                                          {200002, {{"type", "1"}, {"quality", "1"}, {"item_iEffect", "9"}, {"amount", "999"}}},
                                          {200003, {{"type", "2"}, {"quality", "1"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        ItemControl::AddItem(9001, 200001, 12, false);
        ItemControl::AddItem(9002, 200002, 7, false);
        SteryBuyWindow::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(SteryBuyWindow::TemplateName));
        driver.Step();
        popup = SteryBuyWindow::instance();
        ASSERT_NE(popup, nullptr);
    }
    static SteryShopItemVO Offer(int32_t tid, int32_t count) {
        SteryShopItemVO o;
        o.tempID = tid;
        o.count = count;
        o.RealPrice = 30;
        o.resourceType = ResType::Money;
        // Called after the fields are set, so that it works on the finished offer and not on a
        // half-filled one.
        o.parse();
        return o;
    }
public:
    // Public because a test body lives in a derived class, and C++ does not let a derived class
    // form a pointer to a protected member through the base's name. The first argument must hold a
    // SteryShopItemVO, or any_cast throws.
    void Bought(const eng::Objs& objs) {
        ++calls;
        if (!objs.empty()) taken = std::any_cast<SteryShopItemVO>(objs[0]).tempID;
    }

protected:
    SteryBuyWindow* popup = nullptr;
    // Tells one call from two, which the stored id alone could not, as both calls would bring the
    // same offer.
    int calls = 0;
    int32_t taken = 0;
};

TEST_F(OfferPopupTest, FragmentCountsAndTheHandlerCalledOnce) {
    popup->ButtonOpen(Offer(200001, 10), eng::Handler(this, &OfferPopupTest::Bought));
    ASSERT_TRUE(popup->suiPanel->gameObject()->activeSelf());
    EXPECT_FALSE(popup->normalPanel->gameObject()->activeSelf());
    EXPECT_EQ(popup->suiPanel->MakeCountLabel->text(), "[FF0000]10[-]/50") << "12 owned of 50 needed";
    EXPECT_EQ(popup->suiPanel->MakeLabel->text(), "L-40571");
    EXPECT_EQ(popup->MoneyLabel->text(), "30");
    // fill replaces the offer shown without a new opening, so the handler passed to ButtonOpen
    // stays in place for the rest of the test.
    popup->fill(Offer(200002, 1));
    EXPECT_EQ(popup->suiPanel->MakeCountLabel->text(), "7") << "effect 9 shows what is owned";
    EXPECT_EQ(popup->suiPanel->MakeLabel->text(), "L-40252");
    // An item of type 2 swaps the panels. Both are checked, since leaving the fragment panel on
    // would show two at once.
    popup->fill(Offer(200003, 1));
    EXPECT_TRUE(popup->normalPanel->gameObject()->activeSelf());
    EXPECT_FALSE(popup->suiPanel->gameObject()->activeSelf());
    popup->onBuyClickHandle();
    // The second press finds the handler already used. One call, with the id of the offer filled
    // last, 200003, shows that the popup hands back its current offer and not the one it was
    // opened with.
    popup->onBuyClickHandle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(taken, 200003);
    EXPECT_FALSE(popup->IsShow());
}

} // namespace
} // namespace Devozaz::test
