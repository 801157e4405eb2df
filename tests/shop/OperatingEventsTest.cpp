// The operating-event pushes: the entry of 29000 and its update in place, the other pushes of the
// family, bodies cut short or broken, the red-dot table the main screen's event buttons read, and
// the login's once-only dots of affordable discounts and exchanges.
#include "tests/campaign/PushFixture.h"

#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/net/NetData.h"
#include "src/shop/OADataManager.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// What an entry push carries; the defaults make an entry of the limited-time window.
struct Entry {
    // index names the event and keys the red-dot table. Only index and subIndex together name an
    // entry, so a push with the same pair updates and one with a new subIndex adds.
    int32_t index = 7;
    int32_t subIndex = 1;
    // How often the entry can be taken and how often it has been; at 2 of 2 the login check leaves
    // it unmarked.
    int16_t can = 1;
    int16_t clicked = 0;
    std::string tag = "Tag";
    std::string title = "Title";
    bool reward = false;
    int16_t day7 = 0;
    // Two separate choices: panel arrives as tEnterPannel, layout as tOAPannelType. In the login
    // cases layout 1 is a claim list, 2 a discount and 3 an exchange.
    uint8_t panel = 1;
    uint8_t layout = 1;
    // For a discount the second text is the price, so {"600", "300"} is affordable with 300 Money.
    // Values travel as text and can therefore fail to be numbers.
    std::vector<std::string> values{};
    // Cost items (template id, count) and resources (type, amount); a cost block only when either is set.
    std::vector<std::pair<int32_t, int16_t>> costItems{};
    std::vector<std::pair<uint8_t, int32_t>> costRes{};
    bool red = false;
    // A number sent as text: "19" is read as OAJumpEnum::Vip and "-2" as -2, while "shop" makes
    // the whole entry be refused.
    std::string jump = "0";
    bool showReward = false;
    bool endsBeforeGold = false; // the body stops before its last two fields
};

// A drop block of one resource.
void Drop(Body& b, uint8_t type, int32_t amount) { b.Byte(1).Byte(type).Int(amount).Byte(0).Byte(0); }

// Writes the fields in the order the handler reads them. Each optional block follows a byte of 1,
// and a 0 stands for a block left out, so flag and block must change together.
Body EntryBody(const Entry& e) {
    Body b(29000);
    // The times differ from each other on purpose of the checks: the show runs from 100 to 200 and
    // the real start is 90, so two fields read in the wrong order would show up.
    b.Int(e.index).Int(e.subIndex).Byte(0).Int(100).Int(200).Int(90).Int(210).Byte(2).Short(e.can).Short(e.clicked);
    b.Str(e.tag).Str(e.title).Str("Desc").Str("Fin").Byte(1);
    b.Byte(e.reward ? 1 : 0);
    if (e.reward) Drop(b, 3, 500);
    b.Short(e.day7).Byte(e.panel).Byte(e.layout);
    b.Byte(static_cast<uint8_t>(e.values.size()));
    for (const std::string& v : e.values) b.Str(v);
    // With both lists empty no block is written at all, and tCostData stays null; the login check
    // treats such an exchange as affordable.
    const bool cost = !e.costItems.empty() || !e.costRes.empty();
    b.Byte(cost ? 1 : 0);
    if (cost) {
        b.Byte(static_cast<uint8_t>(e.costRes.size()));
        for (auto [type, amount] : e.costRes) b.Byte(type).Int(amount);
        b.Byte(static_cast<uint8_t>(e.costItems.size()));
        // Each item has two ids. The first is made different from the template id, 950 beside 50,
        // so that the check on rid fails if the wrong one is read.
        for (auto [rid, num] : e.costItems) b.Int(900 + rid).Int(rid).Short(num);
        b.Byte(0);
    }
    b.Byte(e.red ? 1 : 0).Str("Img").Str(e.jump).Str("Suffix").Str("Head");
    // Everything up to here is well formed, so only the missing tail can make the handler refuse
    // this body.
    if (e.endsBeforeGold) return b;
    b.Int(66);
    b.Byte(e.showReward ? 1 : 0);
    if (e.showReward) Drop(b, 2, 40);
    return b;
}

// The tests work on the data manager held by the UserDataManager singleton, which outlives each
// test, so its state is cleared on both sides of a test.
class OperatingEventsTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        // A borrowed pointer: UserDataManager keeps the ownership.
        oa = UserDataManager::Instance().mOADataManager.get();
        oa->ClearData();
        // The day and the last click are set here besides the clearing, so that the values the
        // pushes bring, such as day 4, differ from the start.
        oa->tNowDay = 1;
        oa->clickIndex = oa->clickSubIndex = 0;
        UserDataManager::Instance().InitNetwork();
    }
    void TearDown() override {
        oa->ClearData();
        PushTest::TearDown();
    }

    // The handler has run by the time this returns; the tests read the result straight after.
    void Push(const Entry& e) { Deliver(29000, EntryBody(e)); }
    // Gives the events that are red, not the entries: two red entries of event 7 still give a
    // single 7.
    std::vector<int32_t> RedKeys() const {
        std::vector<int32_t> keys;
        for (auto [k, v] : oa->redDic) keys.push_back(k);
        return keys;
    }

    OADataManager* oa = nullptr;
};

TEST_F(OperatingEventsTest, ThePushesAreSavedAndSurviveAConnectionReset) {
    for (int32_t id : {29000, 29001, 29015, 29016, 29017, 29003, 29018, 29006}) {
        ASSERT_NE(net->SavedHandlers(id), nullptr) << id;
        // Exactly one handler for each id, since a second one would handle the same push twice.
        EXPECT_EQ(net->SavedHandlers(id)->size(), 1u) << id;
    }
    // Drops the handlers of the connection as a reset does. The push after it is still read, which
    // shows that the saved ones are used.
    net->ClearEvent();
    Push({.index = 3, .panel = 2});
    ASSERT_EQ(oa->mOADataList.size(), 1u);
    EXPECT_EQ(oa->mOADataList[0]->tEnterPannel, 2);
}

TEST_F(OperatingEventsTest, AnEntryIsReadWholeAndUpdatedInItsPlace) {
    // Fills every optional block, so that the second push of this pair can show which of them are
    // taken away again.
    Push({.index = 7, .subIndex = 1, .reward = true, .day7 = 3, .panel = 2, .layout = 2, .values = {"600", "300"},
          .costItems = {{50, 5}}, .red = true, .jump = "19", .showReward = true});
    // The same event with another subIndex becomes an entry of its own behind the first.
    Push({.index = 7, .subIndex = 2});
    ASSERT_EQ(oa->mOADataList.size(), 2u);
    // Holding the pointer lets the test tell an update of the same object from a new object with
    // equal fields.
    const std::shared_ptr<OAData> first = oa->mOADataList[0];
    EXPECT_EQ(first->tSubIndex, 1);
    EXPECT_EQ(first->tShowEndTime, 200);
    EXPECT_EQ(first->tReallyStartTime, 90);
    EXPECT_EQ(first->tOABottonStatus, OABottonStatus::WaitGetReward);
    EXPECT_EQ(first->tTag, "Tag");
    EXPECT_EQ(first->tTitle, "Title");
    EXPECT_EQ(first->tFinishStatus, "Fin");
    EXPECT_TRUE(first->mIsNeedNetwork);
    ASSERT_NE(first->tRewardData, nullptr);
    EXPECT_EQ(*first->tRewardData->resultRes.Find(static_cast<ResType>(3)), 500);
    EXPECT_EQ(first->tDay7Show, 3);
    EXPECT_EQ(first->tEnterPannel, 2);
    EXPECT_EQ(first->tOAPannelType, 2);
    EXPECT_EQ(first->tOAValue, (std::vector<std::string>{"600", "300"}));
    ASSERT_NE(first->tCostData, nullptr);
    ASSERT_EQ(first->tCostData->resultItem.size(), 1u);
    EXPECT_EQ(first->tCostData->resultItem[0]->rid, 50);
    EXPECT_TRUE(first->red);
    EXPECT_EQ(first->tImg, "Img");
    EXPECT_EQ(first->tJump, OAJumpEnum::Vip);
    EXPECT_EQ(first->tFinishStr, "Suffix");
    EXPECT_EQ(first->tHeadTitle, "Head");
    EXPECT_EQ(first->tGold, 66);
    ASSERT_NE(first->tShowRewardData, nullptr);

    // The same pair again: one entry, at its first place, with the second push's fields; a bundle
    // the new push leaves out is gone.
    first->sortDex = 4;
    // Leaves out reward, cost and values and changes title, panel and jump. Old bundles must not
    // linger, yet sortDex, which no push carries, keeps the 4 set by hand.
    Push({.index = 7, .subIndex = 1, .title = "Again", .panel = 3, .jump = "-2"});
    ASSERT_EQ(oa->mOADataList.size(), 2u);
    EXPECT_EQ(oa->mOADataList[0], first) << "the record the windows hold is the one updated";
    EXPECT_EQ(first->tTitle, "Again");
    EXPECT_EQ(first->tEnterPannel, 3);
    EXPECT_EQ(first->tRewardData, nullptr);
    EXPECT_EQ(first->tCostData, nullptr);
    EXPECT_TRUE(first->tOAValue.empty());
    EXPECT_EQ(static_cast<int32_t>(first->tJump), -2);
    EXPECT_EQ(first->sortDex, 4) << "the window's own order is not the server's";
    EXPECT_EQ(oa->mOADataList[1]->tSubIndex, 2);
}

// Each body names the pair already held, so a handler that wrote fields while still reading would
// spoil the entry titled "Kept". Title and panel are checked because the broken bodies carry other
// values or end before them.
TEST_F(OperatingEventsTest, ABrokenEntryLeavesTheHeldOneWhole) {
    Push({.index = 7, .subIndex = 1, .title = "Kept", .panel = 2});
    struct Case {
        const char* what;
        Body body;
        const char* logged;
    };
    Body early(29000);
    early.Int(7).Int(1).Byte(0).Int(1);
    // Announces 200 values and holds one. The count has to be refused against the bytes that
    // remain.
    Body valuesPastBody(29000);
    valuesPastBody.Int(7).Int(1).Byte(0).Int(1).Int(2).Int(3).Int(4).Byte(1).Short(1).Short(0);
    valuesPastBody.Str("T").Str("T").Str("").Str("").Byte(0).Byte(0).Short(0).Byte(1).Byte(1).Byte(200).Str("x");
    Case cases[] = {
        {"a body that ends before its last two fields", EntryBody({.index = 7, .subIndex = 1, .endsBeforeGold = true}),
         "entry cut short"},
        {"a body that ends after the show start", early, "read of"},
        {"a jump that is not a number", EntryBody({.index = 7, .subIndex = 1, .title = "New", .jump = "shop"}), "not a number"},
        {"more values than the body holds", valuesPastBody, "count"},
        {"a discount whose price is not a number",
         EntryBody({.index = 7, .subIndex = 1, .title = "New", .layout = 2, .values = {"600", "x"}}), "discount price \"x\""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a line logged by an earlier case would satisfy the checks below.
        engineLog.Clear();
        Deliver(29000, c.body);
        ASSERT_EQ(oa->mOADataList.size(), 1u);
        EXPECT_EQ(oa->mOADataList[0]->tTitle, "Kept");
        EXPECT_EQ(oa->mOADataList[0]->tEnterPannel, 2);
        EXPECT_TRUE(Logged("message 29000")) << "logged";
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
}

TEST_F(OperatingEventsTest, TheOtherPushesOfTheFamily) {
    Push({.index = 7, .subIndex = 1, .red = true});
    Deliver(29015, Body(29015).Short(4));
    EXPECT_EQ(oa->tNowDay, 4);
    Deliver(29016, Body(29016).Int(7).Int(2));
    EXPECT_EQ(oa->clickIndex, 7);
    EXPECT_EQ(oa->clickSubIndex, 2);

    // The numbers are built from the rank so that no two columns agree: rank 2 has user 102, value
    // 48 and the client text "v2".
    Body rank(29017);
    rank.Int(2);
    for (auto [r, name] : {std::pair{1, "Ann"}, std::pair{2, "Bo"}})
        rank.Int(r).Int(100 + r).Int(50 - r).Str(name).Str("v" + std::to_string(r)).Int(10002).Str("").Str("").Str("").Str("");
    Deliver(29017, rank);
    ASSERT_EQ(oa->mOARankData.size(), 2u);
    EXPECT_EQ(oa->mOARankData[1].tRank, 2);
    EXPECT_EQ(oa->mOARankData[1].tUserId, 102);
    EXPECT_EQ(oa->mOARankData[1].tValue, 48);
    EXPECT_EQ(oa->mOARankData[1].tName, "Bo");
    EXPECT_EQ(oa->mOARankData[1].tValueClient, "v2");
    EXPECT_EQ(oa->mOARankData[1].tHeroTemplateId, 10002);

    // 29003 replaces the whole tag table, 29018 sets a single tag in it, and a 29003 with no pairs
    // empties it.
    Deliver(29003, Body(29003).Int(2).Int(5).Byte(1).Int(6).Byte(0));
    EXPECT_EQ(oa->mIsTagGetNewDic, (std::map<int32_t, bool>{{5, true}, {6, false}}));
    Deliver(29018, Body(29018).Int(6).Byte(1));
    EXPECT_EQ(oa->mIsTagGetNewDic, (std::map<int32_t, bool>{{5, true}, {6, true}}));
    Deliver(29003, Body(29003).Int(0));
    EXPECT_TRUE(oa->mIsTagGetNewDic.empty());

    // This push shows itself in the log, where the line must name both the index and the subIndex
    // it carried.
    engineLog.Clear();
    Deliver(29006, Body(29006).Int(7).Int(3));
    EXPECT_TRUE(Logged("运营活动配置错误 index = 7 subIndex = 3"));

    // Clears the entries but not the red-dot table, so event 7 stays red with no entry left.
    // ClearData differs: it empties both.
    Deliver(29001, Body(29001));
    EXPECT_TRUE(oa->mOADataList.empty());
    EXPECT_EQ(RedKeys(), std::vector<int32_t>{7}) << "the red-dot table stays";
}

// One rank row, one tag and a day are held first. The lists must be read to their end before they
// replace anything: the tag body does hold a whole first pair, 1 and true, and even that one must
// not appear.
TEST_F(OperatingEventsTest, CutShortListsLeaveWhatWasHeld) {
    Body rank(29017);
    rank.Int(1).Int(1).Int(101).Int(5).Str("Ann").Str("v").Int(10002).Str("").Str("").Str("").Str("");
    Deliver(29017, rank);
    Deliver(29003, Body(29003).Int(1).Int(5).Byte(1));
    oa->tNowDay = 2;
    struct Case {
        const char* what;
        int16_t id;
        Body body;
    };
    Case cases[] = {
        {"rank rows past the body", 29017, Body(29017).Int(3).Int(1).Int(1).Int(1)},
        {"tag pairs past the body", 29003, Body(29003).Int(4).Int(1).Byte(1)},
        {"a day without its bytes", 29015, Body(29015)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        engineLog.Clear();
        Deliver(c.id, c.body);
        EXPECT_TRUE(Logged("message " + std::to_string(c.id)));
        // All three held values are checked in each case, so a broken push of one kind cannot
        // disturb the data of another.
        ASSERT_EQ(oa->mOARankData.size(), 1u);
        EXPECT_EQ(oa->mOARankData[0].tName, "Ann");
        EXPECT_EQ(oa->mIsTagGetNewDic, (std::map<int32_t, bool>{{5, true}}));
        EXPECT_EQ(oa->tNowDay, 2);
    }
}

// The key of an event goes only when its last red entry does, so an entry turning off has to look
// at the others of the same index.
TEST_F(OperatingEventsTest, AnEventStaysRedWhileAnyOfItsEntriesIs) {
    Push({.index = 7, .subIndex = 1, .red = true});
    Push({.index = 7, .subIndex = 2, .red = true});
    EXPECT_EQ(RedKeys(), std::vector<int32_t>{7});
    Push({.index = 7, .subIndex = 1, .red = false});
    EXPECT_EQ(RedKeys(), std::vector<int32_t>{7}) << "the second entry is still red";
    Push({.index = 7, .subIndex = 2, .red = false});
    EXPECT_TRUE(RedKeys().empty());

    Push({.index = 7, .subIndex = 1, .red = true});
    Push({.index = 7, .subIndex = 2, .red = true});
    // Drops the event's key at once, although the second entry still carries its flag.
    oa->RemoveRed(7);
    EXPECT_TRUE(RedKeys().empty());
    EXPECT_FALSE(oa->mOADataList[0]->red);
    EXPECT_TRUE(oa->mOADataList[1]->red) << "only the first entry is cleared";
    // The entry was red already, but the key had been removed, so the push must put it back by
    // looking at the table and not just at a change of the entry's flag.
    Push({.index = 7, .subIndex = 2, .red = true});
    EXPECT_EQ(RedKeys(), std::vector<int32_t>{7});
    // An index that no entry has changes nothing.
    oa->RemoveRed(99);
    EXPECT_EQ(RedKeys(), std::vector<int32_t>{7});
}

// The dot serves as a probe: the test sets it by hand to the opposite of what a refresh would
// give, and then sees whether a push puts it right.
TEST_F(OperatingEventsTest, TheMainScreenButtonIsRefreshedOnlyWhenTheEventTurnsRedOrBack) {
    NewPlayer();
    ASSERT_NE(testsupport::MakeMainScreen(driver), nullptr);
    eng::GameObject* dot = testsupport::MainScreenChild("RootTopLeft/Grid2/limitTime/Red");
    ASSERT_NE(dot, nullptr);
    Push({.index = 7, .subIndex = 1, .red = true});
    EXPECT_TRUE(dot->activeSelf()) << "A turns the event red";
    dot->SetActive(false); // a refresh would light it again
    // B turns red and A turns off, so at least one entry is red throughout and the hand-darkened
    // dot must stay dark.
    Push({.index = 7, .subIndex = 2, .red = true});
    Push({.index = 7, .subIndex = 1, .red = false});
    EXPECT_FALSE(dot->activeSelf()) << "B keeps the event red: no refresh";
    // Lit by hand, so that only a refresh can darken it when the last red entry turns off.
    dot->SetActive(true);
    Push({.index = 7, .subIndex = 2, .red = false});
    EXPECT_FALSE(dot->activeSelf()) << "the event is no longer red: refreshed";
}

// The pushes leave the entries unmarked unless they are sent red; SetOnceRed then compares each
// discount and exchange with the player's Money and bag.
TEST_F(OperatingEventsTest, LoginMarksTheDiscountsAndExchangesThePlayerCanAfford) {
    std::shared_ptr<PlayerData> player = NewPlayer();
    // Empties the bag first, so nothing is carried over from the case before; a count of 0 leaves
    // it empty.
    auto bagHolds = [&](int32_t rid, int32_t num) {
        player->backItemList.clear();
        if (num > 0) player->backItemList.Set(1, std::make_shared<ItemData>(1, rid, num));
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        int32_t money;
        int32_t held; // of item 50
        // The events expected in the red-dot table afterwards, whether a push or SetOnceRed put
        // them there.
        std::vector<int32_t> red;
    };
    // The cases sit on both sides of each bound: 300 Money meets a price of 300 and 299 does not,
    // and 5 items held meet a cost of 5 where 3 do not. In the last case event 3 is red from its
    // push, 5 costs nothing and 9 needs the one item held.
    const Case cases[] = {
        {"a discount at its price", {{.index = 1, .layout = 2, .values = {"600", "300"}}}, 300, 0, {1}},
        {"a discount one short", {{.index = 1, .layout = 2, .values = {"600", "300"}}}, 299, 0, {}},
        {"a discount bought out", {{.index = 1, .can = 2, .clicked = 2, .layout = 2, .values = {"600", "300"}}}, 900, 0, {}},
        {"a discount whose price is not a number", {{.index = 1, .layout = 2, .values = {"600", "lots"}}}, 900, 0, {}},
        {"a discount without a price", {{.index = 1, .layout = 2, .values = {"600"}}}, 900, 0, {}},
        {"an exchange of 5 items with 3 held", {{.index = 5, .layout = 3, .costItems = {{50, 5}}}}, 0, 3, {}},
        {"an exchange of 5 items with 5 held", {{.index = 5, .layout = 3, .costItems = {{50, 5}}}}, 0, 5, {5}},
        {"an exchange of Money one short", {{.index = 5, .layout = 3, .costRes = {{2, 10}}}}, 9, 0, {}},
        {"an exchange without a cost", {{.index = 5, .layout = 3}}, 0, 0, {5}},
        {"an exchange used up", {{.index = 5, .can = 1, .clicked = 1, .layout = 3}}, 0, 0, {}},
        {"a claim list is not marked", {{.index = 5, .layout = 1}}, 900, 0, {}},
        {"exchanges of events already red and affordable",
         {{.index = 3, .layout = 3, .red = true}, {.index = 5, .layout = 3}, {.index = 9, .layout = 3, .costItems = {{50, 1}}}},
         0, 1, {3, 5, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table must start empty, or a key from the case before would count as a mark of this
        // one.
        oa->ClearData();
        for (const Entry& e : c.entries) Push(e);
        player->resNum.Set(ResType::Money, c.money);
        bagHolds(50, c.held);
        // Runs after Money and bag are set, because it judges by what the player holds at that
        // moment.
        oa->SetOnceRed();
        EXPECT_EQ(RedKeys(), c.red);
    }
}

} // namespace
} // namespace Devozaz::test
