// The diamond mall: the hot and limited pages as their replies fill them, the discount texts, the
// local refusals before a purchase, the shortage that offers the recharge page, the charge and the
// page asked again after the item result, and the countdown that ends the limited sale on time.
#include "tests/support/FeatureFixture.h"
#include "tests/support/WindowParts.h"
#include "tests/shop/ShopTips.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "src/app/TimeManager.h"
#include "src/data/PlayerData.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/ResType.h"
#include "src/shop/MallPanel.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz::test {
namespace {

// One row of the hot page. fid names the good's cell in the grid and keys it in mall->sellItems;
// rid is the item template, so it has to be one of those SetUp loads. A limit of 3 is shown as
// "max 3".
struct Hot {
    int32_t fid, rid;
    int16_t count;
    int16_t price;
    bool hot;
    int32_t limit;
};

// One row of the limited page. full and price together give the discount text, so 100 and 80 read
// "8 off". limit and left are separate bounds: good 21 reads "sold out" with 5 left because its
// limit is 0.
struct Limited {
    int32_t fid, rid;
    int16_t count, full, price, limit, left;
};

// Writes a 16-bit row count, then the rows. The body carries no field names, so order and widths
// here must stay in step with what the panel reads; one changed width shifts everything after it.
Body HotPage(const std::vector<Hot>& goods) {
    Body b(MallPanel::SM_MALL_INFO);
    b.Short(static_cast<int16_t>(goods.size()));
    for (const Hot& g : goods) b.Int(g.fid).Int(g.rid).Short(g.count).Byte(2).Short(g.price).Byte(g.hot ? 1 : 0).Int(g.limit);
    return b;
}

// Same idea as HotPage, but the seconds left in the sale come before the row count, and each row
// carries two prices and two bounds, all 16-bit.
Body LimitPage(int32_t seconds, const std::vector<Limited>& goods) {
    Body b(MallPanel::SM_MALL_FLUSH);
    b.Int(seconds).Short(static_cast<int16_t>(goods.size()));
    for (const Limited& g : goods) b.Int(g.fid).Int(g.rid).Short(g.count).Byte(2).Short(g.full).Short(g.price).Short(g.limit).Short(g.left);
    return b;
}

// Every test starts in the world with 250 Money and the mall panel built but not yet opened. The
// tests call Open first and Limits after it, because Limits works on a toggle of the panel.
class MallTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // The {0} places let a test check the number filled in as well as the choice of text. Ids
        // left out here, such as -40885, are expected back as "L-40885".
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-41304, "max {0}"}, {-41308, "left {0}"}, {-41309, "{0} off"},
                                                        {-40886, "limit {0}"}, {-40887, "sold out"}, {-40884, "need {0}"}});
        LoadTable(XmlType::itemTemplate, {{200001, {{"quality", "1"}}}, {200002, {{"quality", "1"}}}});
        // The sums below rest on this 250: five goods at 60 cost 300 and leave 50 missing, two
        // cost 120 and leave 130.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.SetRes(ResType::Money, 250, false); }));
        ASSERT_TRUE(MakeWindow<GameUIMessageBox>());
        ASSERT_TRUE(MakeWindow<MallPanel>());
        driver.Step();
        mall = MallPanel::instance();
        ASSERT_NE(mall, nullptr);
        tips.Listen();
    }
    // Opens the mall through its own button handler, with the given body as the answer to the
    // request that handler sends. An ASSERT failing in a helper only leaves the helper, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    void Open(Body hot) {
        Answered(MallPanel::CM_MALL_INFO, {std::move(hot)}, [this] { mall->ButtonOpen(); });
    }
    // Turning on the second toggle is what asks for the limited page, so the request is made by
    // the panel and not by the test.
    void Limits(Body page) {
        Answered(MallPanel::CM_MALL_FLUSH, {std::move(page)}, [this] {
            mall->gameObject()->FindChild("RootToggle/2")->GetComponent<eng::ui::Toggle>()->Set(true);
        });
    }
    eng::GameObject* Find(const std::string& path) const { return mall->gameObject()->FindChild(path); }
    std::string Text(const std::string& path) const { return ::testsupport::LabelAt(mall->gameObject(), path); }
    bool Shown(const std::string& path) const { return ::testsupport::ShownAt(mall->gameObject(), path); }
    // Clicks the buy button of a cell, whose path ends in the good's fid, as in "Root/1/Grid/11".
    void Press(const std::string& cell) {
        eng::GameObject* button = Find(cell + "/ButtonBuy");
        ASSERT_NE(button, nullptr) << cell;
        eng::ui::EventSystem::ClickObject(button);
    }

    MallPanel* mall = nullptr;
    ShopTips tips;
};

// Good 12 is sent with hot off: it gets no cell, yet its record with price 90 is still held, so
// the count of sellItems is 3 and not 2.
TEST_F(MallTest, TheHotPageShowsOnlyHotGoodsAndKeepsThemAll) {
    ASSERT_NO_FATAL_FAILURE(Open(HotPage({{11, 200001, 5, 60, true, 3}, {12, 200002, 1, 90, false, 0}, {13, 200002, 2, 30, true, 0}})));
    EXPECT_TRUE(Shown("Root/1"));
    EXPECT_FALSE(Shown("Root/2"));
    ASSERT_TRUE(Shown("Root/1/Grid/11"));
    EXPECT_EQ(Text("Root/1/Grid/11/Money"), "60");
    EXPECT_EQ(Text("Root/1/Grid/11/CountLimitLabel"), "max 3");
    EXPECT_TRUE(Shown("Root/1/Grid/13"));
    EXPECT_EQ(Find("Root/1/Grid/12"), nullptr) << "a good that is not hot has no cell";
    ASSERT_EQ(mall->sellItems.size(), 3u);
    EXPECT_EQ(mall->sellItems.at(12).price, 90);
    EXPECT_FALSE(mall->sellItems.at(12).isLimit);
    EXPECT_EQ(Text("Res/Money"), "250");
}

// The non-English text is the share still paid, in tenths: 85 of 100 is "8.5". The English one is
// the share taken off: 25 of 100 is "75 %". 803 of 1000 is expected as a plain "8", while 617 of
// 1000 keeps both decimals.
TEST_F(MallTest, DiscountTexts) {
    struct Case {
        int32_t current, full;
        bool english;
        const char* text;
    };
    const Case cases[] = {
        {80, 100, false, "8"}, {80, 100, true, "20 %"}, {803, 1000, false, "8"}, {617, 1000, false, "6.17"},
        {85, 100, false, "8.5"}, {25, 100, true, "75 %"},
    };
    for (const Case& c : cases) EXPECT_EQ(MallPanel::DiscountText(c.current, c.full, c.english), c.text) << c.current << "/" << c.full;
}

TEST_F(MallTest, TheLimitedPageAndItsRefusals) {
    ASSERT_NO_FATAL_FAILURE(Open(HotPage({})));
    ASSERT_NO_FATAL_FAILURE(Limits(LimitPage(600, {{21, 200001, 1, 100, 80, 0, 5}, {22, 200002, 1, 50, 40, 2, 0}, {23, 200002, 1, 50, 40, 2, 4}})));
    EXPECT_TRUE(Shown("Root/2"));
    EXPECT_FALSE(Shown("Root/1"));
    EXPECT_EQ(Text("Root/2/Grid/21/Hot/Label"), "8 off");
    EXPECT_EQ(Text("Root/2/Grid/21/LimitLabel"), "sold out");
    EXPECT_EQ(Text("Root/2/Grid/23/LimitLabel"), "limit 2");
    EXPECT_EQ(Text("Root/2/Grid/23/CountLastLabel"), "left 4");
    EXPECT_EQ(Text("Root/2/Grid/21/Money"), "80");

    // Takes away the frames sent while the pages opened, so the loop at the end sees only what the
    // two presses caused.
    SentNow();
    ASSERT_NO_FATAL_FAILURE(Press("Root/2/Grid/21"));
    // Good 21 has 5 left but a limit of 0, and good 22 has a limit of 2 but none left; each case
    // has its own tip.
    EXPECT_TRUE(tips.Has("L-40885"));
    ASSERT_NO_FATAL_FAILURE(Press("Root/2/Grid/22"));
    EXPECT_TRUE(tips.Has("L-10031"));
    for (const sandbox::ReceivedFrame& f : SentNow()) EXPECT_NE(f.id, MallPanel::CM_MALL_BUY);
}

TEST_F(MallTest, AShortageOffersTheRechargePageWithWhatIsMissing) {
    ASSERT_NO_FATAL_FAILURE(Open(HotPage({{11, 200001, 1, 60, true, 0}})));
    ASSERT_NO_FATAL_FAILURE(Press("Root/1/Grid/11"));
    // Plays the answer of the count box for the good just pressed: 5 at 60 is 300 against 250
    // held.
    mall->BuyItem_CallBack(true, 5);
    eng::GameObject* box = GameUIMessageBox::instance() ? GameUIMessageBox::instance()->gameObject() : nullptr;
    ASSERT_NE(box, nullptr);
    bool found = false;
    // Walks the box's whole tree without relying on where the label sits. The label must also be
    // active in the hierarchy, or a hidden text would pass.
    std::vector<eng::GameObject*> stack{box};
    while (!stack.empty()) {
        eng::GameObject* o = stack.back();
        stack.pop_back();
        if (auto* l = o->GetComponent<eng::ui::Label>(); l && l->text() == "need 50" && o->activeInHierarchy()) found = true;
        for (int i = 0; i < o->ChildCount(); ++i) stack.push_back(o->GetChild(i));
    }
    EXPECT_TRUE(found) << "the yes/no box names the 50 diamonds missing";
    // lastOpened is static and may hold a value from before, so it is set to one the call below
    // cannot leave by chance.
    VIPPanel::lastOpened = -1;
    mall->BuyOpen(true);
    EXPECT_EQ(VIPPanel::lastOpened, 0);
    for (const sandbox::ReceivedFrame& f : SentNow()) EXPECT_NE(f.id, MallPanel::CM_MALL_BUY);
}

TEST_F(MallTest, APurchaseChargesPriceTimesCountAndAsksItsPageAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(HotPage({{11, 200001, 1, 60, true, 0}})));
    ASSERT_NO_FATAL_FAILURE(Press("Root/1/Grid/11"));
    SentNow();
    Body result(ItemControl::SM_ITEM_MESSAGE);
    result.Byte(0);
    // The panel sends this second request by itself once the item result arrives, so its answer
    // has to be in place before the purchase starts.
    game.Server().SetReply(MallPanel::CM_MALL_INFO, {Written(HotPage({{11, 200001, 1, 60, true, 0}}))});
    ASSERT_NO_FATAL_FAILURE(Answered(MallPanel::CM_MALL_BUY, {std::move(result)}, [this] { mall->BuyItem_CallBack(true, 2); }));
    // The page request follows the purchase, so the checks wait until no request is still pending.
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
    // Neither reply carries a balance, so 130 is the client's own sum: 250 less 2 times 60.
    EXPECT_EQ(player->GetRes(ResType::Money), 130);
    EXPECT_EQ(Text("Res/Money"), "130");
    std::vector<sandbox::ReceivedFrame> sent = SentNow();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, MallPanel::CM_MALL_BUY);
    // Two big-endian 32-bit numbers: 0000000b is fid 11, 00000002 the count.
    EXPECT_EQ(::testsupport::LoopbackGame::BodyHex(sent[0]), "0000000b00000002");
    EXPECT_EQ(sent[1].id, MallPanel::CM_MALL_INFO) << "the hot page is asked again";
}

TEST_F(MallTest, TheCountdownEndsTheSaleOnTimeAcrossMidnight) {
    ASSERT_NO_FATAL_FAILURE(Open(HotPage({})));
    // Ten seconds before the server's midnight, a sale with 70 seconds left.
    const int32_t now = TimeManager::GetEpochSyn();
    // Rounds down to the start of the day, adds one day and steps back ten seconds: 100000 gives
    // 86400, then 172800, then 172790. The 70 seconds therefore run 60 seconds into the next day.
    TimeManager::SetGapTime(now - now % 86400 + 86400 - 10);
    ASSERT_NO_FATAL_FAILURE(Limits(LimitPage(70, {{21, 200001, 1, 100, 80, 2, 5}})));
    TimeManager* time = TimeManager::instance();
    // The second's tick is fired by hand, so the clock can be moved in jumps and no real time has
    // to pass.
    time->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND);
    EXPECT_EQ(Text("Root/2/Time"), "00:01:10");
    // 69 of the 70 seconds are gone and midnight has passed, but the good must still be on sale;
    // the next single second ends it.
    TimeManager::SetGapTime(TimeManager::GetEpochSyn() + 69);
    time->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND);
    EXPECT_TRUE(Shown("Root/2/Grid/21"));
    TimeManager::SetGapTime(TimeManager::GetEpochSyn() + 1);
    time->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND);
    EXPECT_FALSE(Shown("Root/2/Grid/21")) << "the sale ended";
    EXPECT_EQ(Text("Root/2/Time"), "00:00:00");
    // The end of the sale hides the cell but keeps the record.
    EXPECT_EQ(mall->sellItems.count(21), 1u);
    // The list may be null when nobody listens, which counts as stopped too; otherwise the panel's
    // handler must no longer be in it.
    const TimeManager::HandlerList* ticks = time->Handlers(TimeManager::EVENT_TIMEFLOW_SECOND);
    EXPECT_TRUE(!ticks || std::find(ticks->begin(), ticks->end(), eng::Handler(mall, &MallPanel::TimeFlow)) == ticks->end())
        << "the tick stops";
}

} // namespace
} // namespace Devozaz::test
