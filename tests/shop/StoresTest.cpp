// The stores window: the listed stores' cells as their list reply fills them, the refresh ladders
// and when they charge, the table stores with their caps and the guild shop's levels, the
// purchases byte for byte with the shortages that stop them locally, and what a purchase reply
// applies to the bag, the resources and the cell.
#include "tests/support/FeatureFixture.h"
#include "tests/shop/EventFixture.h"
#include "tests/shop/ShopTips.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/ResType.h"
#include "src/shop/MainStore.h"
#include "tests/support/LoopbackGame.h"
#include "tests/support/WindowParts.h"

namespace Devozaz::test {
namespace {

// SetUp spreads these ids over the item table, the constant table and the bag. The bag starts with
// 5 of Token, 120 of Chip and 30 of PetSoul. PetToken gets no stack, so a store that took its
// payment from PetToken would find nothing.
constexpr int32_t Token = 226101, PetToken = 226102, PetSoul = 226103, Chip = 200751;

// The tests fill this by position, so the field order is part of every brace list below and must
// not change without them. price is the price before the discount, and discount is a percentage:
// 100 leaves the price as it is.
struct Entry {
    int32_t tid;
    uint8_t count, discount, res;
    int32_t price;
    uint8_t canBuy;
};

// The write order here is the reply's layout. refreshes is the number of refreshes already done,
// so the next one is priced one position further along the ladder. The entry count goes out as one
// byte, which limits a list to 255 entries.
Body List(uint8_t refreshes, const std::vector<Entry>& entries) {
    Body b(MainStore::SM_PROTOCOL_REV_SHOPINFO);
    b.Byte(refreshes).Byte(static_cast<uint8_t>(entries.size()));
    for (const Entry& e : entries) b.Int(e.tid).Byte(e.count).Byte(e.discount).Byte(e.res).Int(e.price).Byte(e.canBuy);
    return b;
}

// Each pair is a zero-based row index and the number already bought: {0, 3} marks row 1 as bought
// three times. An empty list is a valid reply and leaves the counts at 0.
Body Bought(const std::vector<std::pair<int32_t, int32_t>>& made) {
    Body b(MainStore::SM_MAIL_SHOP_INFO);
    b.Short(static_cast<int16_t>(made.size()));
    for (const auto& [index, n] : made) b.Int(index).Int(n);
    return b;
}

// id becomes the new stack's own id and tid its template. The tests pass ids from 9100 up, clear
// of the 9001 to 9003 that SetUp gives its stacks.
Body Purchase(int32_t id, int32_t tid, int16_t count) {
    Body b(MainStore::SM_PROTOCOL_REV_SHOPITRM);
    b.Int(id).Int(tid).Short(count);
    return b;
}

// Resource 1 is gold, as the purchase test shows when such an entry takes the player's gold from
// 1000 to 700. The defaults describe a full-price entry that can still be bought.
Entry Gold(int32_t tid, uint8_t discount = 100, int32_t price = 100, uint8_t canBuy = 1) { return {tid, 1, discount, 1, price, canBuy}; }

class StoresTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Ids in the range that get no text here read as "L" followed by the id, which is where
        // expectations such as L-20155 come from. The "{0}" texts reduce to their bare argument,
        // so a box can be searched for a plain number.
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-41006, "{0}"}, {-20160, "{0}"}, {-40844, "lv {0}"}, {-40884, "need {0}"},
                                                        {-20123, "no {0}"}, {-40345, "at {0}"}});
        std::vector<TableRow> items;
        for (int32_t id : {200001, 200002, 200003, Token, PetToken, PetSoul, Chip}) items.push_back({id, {{"quality", "1"}, {"amount", "999"}, {"icon", "i" + std::to_string(id)}}});
        LoadTable(XmlType::itemTemplate, items);
        // Row 27 is the honour shop's refresh ladder, read by position from 0. Row 79 names the
        // mystery shop's token first and then its prices, so the first refresh costs 1 and the
        // last price is 5. Rows 180, 191 and 192 tie the chip, pet token and pet soul ids to the
        // store.
        LoadTable(XmlType::constantTemplate, {{18, {{"value", "21:00"}}},
                                              {27, {{"value", "0,0,20,50,100"}}},
                                              {71, {{"value", "0,10,20"}}},
                                              {75, {{"value", "9:00"}}},
                                              {79, {{"value", std::to_string(Token) + ",1,2,5"}}},
                                              {180, {{"value", std::to_string(Chip) + ",40"}}},
                                              {191, {{"value", std::to_string(PetToken)}}},
                                              {192, {{"value", std::to_string(PetSoul)}}}});
        // The two rows differ in level so that a guild shop at level 0 opens the first and locks
        // the second. Their buyCount values are the right-hand numbers of "3/3" and "0/1" in the
        // guild test.
        LoadTable(XmlType::guildShopTemplate, {{1, {{"level", "0"}, {"itemId", "200001"}, {"itemNum", "2"}, {"consume", "20"}, {"buyCount", "3"}}},
                                               {2, {{"level", "2"}, {"itemId", "200002"}, {"itemNum", "1"}, {"consume", "60"}, {"buyCount", "1"}}}});
        // Row 3 is left out on purpose: the rune test checks that row 4 keeps index 3 and does not
        // slide into the gap.
        LoadTable(XmlType::runeShopTemplate, {{1, {{"itemId", "200001"}, {"itemNum", "1"}, {"consume", "50"}, {"buyCount", "2"}}},
                                              {2, {{"itemId", "200002"}, {"itemNum", "1"}, {"consume", "80"}, {"buyCount", "1"}}},
                                              {4, {{"itemId", "200003"}, {"itemNum", "1"}, {"consume", "90"}, {"buyCount", "1"}}}});
        // The amounts are chosen against the prices in the tests: 500 Money is 300 short of 800,
        // 1000 Gold covers 300, and 10 Prestige does not reach 50. Changing one shifts the
        // expected shortages and balances.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.SetRes(ResType::Money, 500, false);
            p.SetRes(ResType::Gold, 1000, false);
            p.SetRes(ResType::Prestige, 10, false);
        }));
        ItemControl::AddItem(9001, Token, 5, false);
        ItemControl::AddItem(9002, Chip, 120, false);
        ItemControl::AddItem(9003, PetSoul, 30, false);
        // The message box must exist before a test calls BoxSays, which uses its instance without
        // a null check.
        GameUIMessageBox::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(GameUIMessageBox::TemplateName));
        MainStore::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(MainStore::WindowName));
        driver.Step();
        store = MainStore::instance();
        ASSERT_NE(store, nullptr);
        // Listen does nothing when there is no UIManager, so a missing manager would show up later
        // as tips that Has cannot find.
        tips.Listen();
    }
    // Opens on a tab whose list request the server answers with reply.
    void Open(int32_t tab, Body reply) {
        // Listed shops and table shops use different requests, and Answered has to be given the
        // one the tab will send. In these tests tabs 0, 1 and 6 are listed, while 2 and 5 read a
        // table and ask just for the bought counts.
        const int16_t ask = MainStore::IsListed(MainStore::TabShop(tab)) ? MainStore::CM_PROTOCOL_SEND_SHOP : MainStore::CM_MALL_SHOP_INFO;
        Answered(ask, {std::move(reply)}, [tab] { MainStore::ButtonOpen(tab); });
    }
    eng::GameObject* Find(const std::string& path) const { return store->gameObject()->FindChild(path); }
    std::string Text(const std::string& path) const { return ::testsupport::LabelAt(store->gameObject(), path); }
    bool Shown(const std::string& path) const { return ::testsupport::ShownAt(store->gameObject(), path); }
    // The number is the entry's index, not its place among the entries present: Cell(3, "OneItem")
    // is the cell of rune row 4. Without a part the path stops at the cell itself.
    std::string Cell(int32_t i, const std::string& part = "") const { return "Scroll/Grid/" + std::to_string(i) + (part.empty() ? "" : "/" + part); }
    // -1 means no such stack, which keeps it apart from a stack that is still there with 0 left.
    // The pet shop test depends on that difference.
    int32_t Bag(int32_t rid) const {
        std::shared_ptr<ItemData> i = player->GetItemByRid(rid);
        return i ? i->num : -1;
    }
    // The texts of the open boxes' labels.
    bool BoxSays(const std::string& text) const {
        // Walks the box's whole object tree with an explicit stack. The visiting order has no
        // effect, since one match anywhere is enough.
        std::vector<eng::GameObject*> stack{GameUIMessageBox::instance()->gameObject()};
        while (!stack.empty()) {
            eng::GameObject* o = stack.back();
            stack.pop_back();
            // The text must match in full, so "20" does not match a label reading "200". Labels
            // under inactive objects are skipped, so a text left in a hidden box does not count.
            if (auto* l = o->GetComponent<eng::ui::Label>(); l && l->text() == text && o->activeInHierarchy()) return true;
            for (int i = 0; i < o->ChildCount(); ++i) stack.push_back(o->GetChild(i));
        }
        return false;
    }

    MainStore* store = nullptr;
    // The handler made in Listen holds this object's address, so it has to stay a fixture member
    // and not be a copy or a local of SetUp.
    ShopTips tips;
};

TEST_F(StoresTest, ListedCellsShowPriceDiscountAndSoldOut) {
    // Seven entries, one more than the limit at which the right arrow disappears. The first one
    // checks rounding: 999 at 85 percent is 849.15, shown as 849.
    ASSERT_NO_FATAL_FAILURE(Open(0, List(0, {{200001, 1, 85, 2, 999, 1}, Gold(200002, 100), Gold(200003, 120), Gold(200001, 80),
                                             Gold(200002, 75), Gold(200003, 100, 100, 0), Gold(200001)})));
    EXPECT_EQ(Sent(MainStore::CM_PROTOCOL_SEND_SHOP), std::vector<std::string>{"01"});
    struct Case {
        int32_t cell;
        const char* price;
        const char* tag; // null: no tag
        bool soldOut;
    };
    // The tag is the discount divided by ten, with the decimal dropped when it is zero: 85 gives
    // "8.5" and 80 gives "8". At 100 there is none, and 120 raises the price without a tag either.
    // Cell 5 is sold out because its canBuy is 0.
    const Case cases[] = {{0, "849", "8.5", false}, {1, "100", nullptr, false}, {2, "120", nullptr, false}, {3, "80", "8", false},
                          {4, "75", "7.5", false},  {5, "100", nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(Text(Cell(c.cell, "OneItem/MoneyLabel")), c.price);
        EXPECT_EQ(Shown(Cell(c.cell, "OneItem/Dazhe/DazheNum")), c.tag != nullptr);
        if (c.tag) {
            EXPECT_EQ(Text(Cell(c.cell, "OneItem/Dazhe/DazheNum")), c.tag);
        }
        EXPECT_EQ(Shown(Cell(c.cell, "OneItem/SaleFinish")), c.soldOut);
        // The bought/cap label belongs to the table stores, so a listed cell keeps it hidden.
        EXPECT_FALSE(Shown(Cell(c.cell, "OneItem/CanLabel")));
    }
    EXPECT_TRUE(Shown("rightSprite")) << "seven entries";
    EXPECT_EQ(Text("Root/StoreName"), "L-40036");
    EXPECT_EQ(Text("Root/TimeLabel"), "at 9:00");
    EXPECT_TRUE(Shown("Root/RefreshItemLabel"));
    EXPECT_FALSE(Shown("Root/ItemLabel"));
    ASSERT_NO_FATAL_FAILURE(Answered(MainStore::CM_PROTOCOL_SEND_SHOP, {List(0, std::vector<Entry>(6, Gold(200001)))}, [] { MainStore::ButtonOpen(0); }));
    EXPECT_FALSE(Shown("rightSprite")) << "six entries";
    // With true the function gives the percentage taken off, 100 - 80 = 20. With false it gives
    // the tag form used in the cells.
    EXPECT_EQ(MainStore::DiscountText(80, true), "20 %");
    EXPECT_EQ(MainStore::DiscountText(80, false), "8");
}

TEST_F(StoresTest, ThePetShopPaysInPetSoulWhateverTheServerSays) {
    // The entry names resource 2, but the store must replace it with PetSoul. The price of 30
    // equals the stack held, so the purchase goes through and ends exactly at 0.
    ASSERT_NO_FATAL_FAILURE(Open(6, List(0, {{200001, 1, 100, 2, 30, 1}})));
    EXPECT_EQ(Sent(MainStore::CM_PROTOCOL_SEND_SHOP), std::vector<std::string>{"07"});
    ASSERT_TRUE(store->shopData);
    EXPECT_EQ((*store->shopData)[0].resourceType, ResType::PetSoul);
    EXPECT_EQ(store->priceTemplateId, PetToken);
    EXPECT_EQ(player->GetRes(ResType::PetSoul), 30) << "the bag's count is copied into the resource";
    // The purchase lowers the stack in place and keeps it at 0.
    ASSERT_NO_FATAL_FAILURE(Answered(MainStore::CM_PROTOCOL_SEND_BUY, {Purchase(9100, 200001, 1)}, [this] {
        // The index is set by hand in place of a click on the cell; the confirm callback then buys
        // the entry it points at.
        store->sellItemFid = 0;
        store->ButtonBuy_CallBack(true);
    }));
    EXPECT_EQ(Bag(PetSoul), 0) << "the stack stays in the bag at 0";
}

TEST_F(StoresTest, RefreshLaddersAndWhenTheyCharge) {
    // The honour shop: entry 1 of its ladder is 0, the free mark.
    ASSERT_NO_FATAL_FAILURE(Open(1, List(0, {Gold(200001)})));
    EXPECT_TRUE(store->m_FreeLabel->activeSelf());
    EXPECT_FALSE(store->m_MoneyIcon->activeSelf());
    EXPECT_EQ(store->refreshBtn->normalSprite, "anniu_huang");
    // The reply reports 2 refreshes done, which skips the ladder's position 2 and moves the next
    // price straight to position 3.
    ASSERT_NO_FATAL_FAILURE(Answered(MainStore::CM_PROTOCOL_SEND_FLUSH, {List(2, {Gold(200001)})}, [this] { store->RefreshButton(); }));
    EXPECT_EQ(Sent(MainStore::CM_PROTOCOL_SEND_FLUSH), std::vector<std::string>{"03"});
    EXPECT_EQ(player->GetRes(ResType::Money), 500) << "a free refresh charges nothing";
    // With 2 refreshes done the next costs position 3; the charge is made on the reply.
    EXPECT_EQ(store->GetUsePay(3), 50);
    EXPECT_EQ(store->GetUsePay(9), 100) << "past the end, the last entry";
    EXPECT_EQ(Text("Root/RefreshBtn/MoneyIcon/MoneyLabel"), "50");
    EXPECT_EQ(store->refreshBtn->normalSprite, "anniu2");
    // The amount charged is the price shown before the reply, 50, and not the one for the new
    // count of 3: 500 - 50 = 450.
    ASSERT_NO_FATAL_FAILURE(Answered(MainStore::CM_PROTOCOL_SEND_FLUSH, {List(3, {Gold(200001)})}, [this] { store->RefreshButton(); }));
    EXPECT_EQ(player->GetRes(ResType::Money), 450);
    // A refused refresh charges nothing and leaves no list.
    ASSERT_NO_FATAL_FAILURE(Answered(MainStore::CM_PROTOCOL_SEND_FLUSH, {Refusal(MainStore::SM_PROTOCOL_REV_SHOPINFO)}, [this] { store->RefreshButton(); }));
    EXPECT_EQ(player->GetRes(ResType::Money), 450);
    // The mystery shop pays in tokens; short of them it offers the mall.
    ASSERT_NO_FATAL_FAILURE(Open(0, List(0, {Gold(200001)})));
    // With no refresh done the price is 1 token, taken from the bag stack: 5 - 1 = 4.
    ASSERT_NO_FATAL_FAILURE(Answered(MainStore::CM_PROTOCOL_SEND_FLUSH, {List(1, {Gold(200001)})}, [this] { store->RefreshButton(); }));
    EXPECT_EQ(Bag(Token), 4);
    EXPECT_EQ(Text("Root/RefreshItemLabel"), ItemData(0, Token, 0).name + "：4");
    // Sent returns what went out since its last call for that request. The first "03" was read
    // earlier, so this holds the paid refresh, the refused one and the mystery shop's.
    EXPECT_EQ(Sent(MainStore::CM_PROTOCOL_SEND_FLUSH), (std::vector<std::string>{"03", "03", "01"}));
    // The count is set directly to reach the top price without further replies. The check runs
    // before sending, so no request leaves.
    store->m_SheryShopCount = 3;
    store->RefreshButton();
    EXPECT_TRUE(BoxSays("L-20155")) << "5 tokens needed, 4 held";
    EXPECT_TRUE(Sent(MainStore::CM_PROTOCOL_SEND_FLUSH).empty());
}

TEST_F(StoresTest, TheGuildShopLocksEntriesAboveItsLevelAndCapsShowTheMark) {
    // Level 0 is below the second row's level 2 but meets the first row's 0. Opening at this level
    // also raises a tip.
    player->meetData->shopBuildLevel = 0;
    ASSERT_NO_FATAL_FAILURE(Open(2, Bought({{0, 3}})));
    EXPECT_TRUE(tips.Has("L-20159"));
    EXPECT_EQ(Sent(MainStore::CM_MALL_SHOP_INFO), std::vector<std::string>{"01"}) << "the list is asked all the same";
    EXPECT_FALSE(Shown("Root/RefreshBtn"));
    EXPECT_EQ(Text(Cell(0, "OneItem/CanLabel")), "3/3");
    EXPECT_TRUE(Shown(Cell(0, "OneItem/SaleFinish")));
    // Reaching the cap and being locked are separate states: cell 0 carries the sold-out mark with
    // no lock, while cell 1 is locked with none bought.
    EXPECT_FALSE(Shown(Cell(0, "OneItem/Lock")));
    EXPECT_TRUE(Shown(Cell(1, "OneItem/Lock")));
    EXPECT_EQ(Text(Cell(1, "OneItem/Lock/LockLabel")), "lv 2");
    EXPECT_FALSE(Find(Cell(1, "button"))->GetComponent<eng::ui::Button>()->isEnabled());
    EXPECT_EQ(Text(Cell(1, "OneItem/CanLabel")), "0/1");
    // A capped entry still opens the tips box: the server decides.
    eng::ui::EventSystem::ClickObject(Find(Cell(0, "button")));
    EXPECT_EQ(store->sellItemFid, 0);
    // 20 is the first row's consume, shown for the purchase as a whole although the row gives 2
    // items.
    EXPECT_TRUE(BoxSays("20"));
}

TEST_F(StoresTest, ATableWithAGapKeepsEachRowsIndexAndTheRuneChipIsLoweredInPlace) {
    ASSERT_NO_FATAL_FAILURE(Open(5, Bought({})));
    EXPECT_EQ(Sent(MainStore::CM_MALL_SHOP_INFO), std::vector<std::string>{"03"});
    ASSERT_TRUE(store->shopData);
    // The size is asserted before element 2 is read. That element is row 4, and its index is the
    // row id less one.
    ASSERT_EQ(store->shopData->size(), 3u) << "rows 1, 2 and 4: row 3 is missing";
    EXPECT_EQ((*store->shopData)[2].index, 3);
    EXPECT_TRUE(Shown(Cell(3, "OneItem")));
    EXPECT_EQ(player->GetRes(ResType::RunesChip), 120);
    EXPECT_EQ(Text("Root/ItemLabel"), "[FEE000]" + ItemData(0, Chip, 0).name + "[-]：120");
    ASSERT_NO_FATAL_FAILURE(Answered(MainStore::CM_MALL_SHOP_BUY, {Purchase(9101, 200001, 1)}, [this] {
        eng::ui::EventSystem::ClickObject(Find(Cell(0, "button")));
        store->ButtonBuy_CallBack(true);
    }));
    // The shop number 03 is followed by the index in four bytes. A listed shop's purchase sends
    // its index in one byte, as "0100" in the next test shows.
    EXPECT_EQ(Sent(MainStore::CM_MALL_SHOP_BUY), std::vector<std::string>{"0300000000"});
    // The row costs 50, so 120 falls to 70. The bag stack and the resource copied from it have to
    // fall together, or the header and the bag would disagree.
    EXPECT_EQ(Bag(Chip), 70);
    EXPECT_EQ(player->GetRes(ResType::RunesChip), 70);
    EXPECT_EQ(Text(Cell(0, "OneItem/CanLabel")), "1/2");
    EXPECT_EQ(Bag(200001), 1);
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::CoinSpent, "MainStore"), 0u) << "the chip is not reported";
}

TEST_F(StoresTest, PurchasesByteForByteAndTheirShortages) {
    // One entry for each outcome: 300 gold is affordable, 800 diamonds are not with 500 held, and
    // 50 of resource 5 are not with 10 Prestige.
    ASSERT_NO_FATAL_FAILURE(Open(0, List(0, {Gold(200001, 100, 300), {200002, 1, 100, 2, 800, 1}, {200003, 1, 100, 5, 50, 1}})));
    WatchQuests();
    // Clearing before the purchase keeps earlier item events out of the exact count of 1 below.
    ClearQuests();
    ASSERT_NO_FATAL_FAILURE(Answered(MainStore::CM_PROTOCOL_SEND_BUY, {Purchase(9102, 200001, 1)}, [this] {
        eng::ui::EventSystem::ClickObject(Find(Cell(0, "button")));
        store->ButtonBuy_CallBack(true);
    }));
    EXPECT_EQ(Sent(MainStore::CM_PROTOCOL_SEND_BUY), std::vector<std::string>{"0100"});
    EXPECT_EQ(CountQuest(QuestionFinishType::GetItemMore), 1u) << "the purchase counts for the item quests";
    EXPECT_EQ(player->GetRes(ResType::Gold), 700);
    EXPECT_EQ(Bag(200001), 1);
    // A listed entry sells once: the purchase reply itself turns it off, with no new list from the
    // server.
    EXPECT_TRUE(Shown(Cell(0, "OneItem/SaleFinish")));
    EXPECT_FALSE((*store->shopData)[0].isCanBuy);
    const eng::AnalyticsRecord* loss = eng::Analytics::Last(eng::AnalyticsRecord::Kind::CoinSpent, "MainStore");
    ASSERT_NE(loss, nullptr);
    EXPECT_EQ(loss->Param("coinType"), "Gold");
    EXPECT_EQ(loss->Param("amount"), "-300");
    EXPECT_EQ(loss->Param("balance"), "1");
    // Short of diamonds: the box with what is missing; short of another currency: its tip.
    eng::ui::EventSystem::ClickObject(Find(Cell(1, "button")));
    store->ButtonBuy_CallBack(true);
    EXPECT_TRUE(BoxSays("need 300"));
    eng::ui::EventSystem::ClickObject(Find(Cell(2, "button")));
    store->ButtonBuy_CallBack(true);
    EXPECT_TRUE(tips.Has("no " + DevozazTools::GetResLanguage(ResType::Prestige)));
    // The successful purchase was already read out above, so an empty result shows that neither
    // shortage sent a request.
    EXPECT_TRUE(Sent(MainStore::CM_PROTOCOL_SEND_BUY).empty());
}

TEST_F(StoresTest, AnIndexOutsideTheTabsOpensWithoutARequest) {
    // Called for its side effect: it empties the record, so the checks below see just what this
    // opening sends.
    Sent(MainStore::CM_PROTOCOL_SEND_SHOP);
    MainStore::ButtonOpen(7);
    driver.Step();
    EXPECT_TRUE(store->IsShow());
    EXPECT_TRUE(Sent(MainStore::CM_PROTOCOL_SEND_SHOP).empty());
    EXPECT_TRUE(Sent(MainStore::CM_MALL_SHOP_INFO).empty());
    store->ButtonClose();
    EXPECT_FALSE(store->IsShow());
}

} // namespace
} // namespace Devozaz::test
