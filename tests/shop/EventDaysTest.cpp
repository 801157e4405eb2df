// The multi-day events window (days, events, what a later day allows, the remaining time) and the
// seven-day event (the state it keeps, its dots, the pages of a day, purchases, the day change
// and the quest claims).
#include "tests/shop/EventFixture.h"

#include "engine/core/Log.h"
#include "src/app/TimeManager.h"
#include "src/data/QuestionData.h"
#include "src/shop/SomeDayCells.h"

namespace Devozaz::test {
namespace {

using S = OABottonStatus;

// Index tells one event from another and the day only picks the group, so two entries may share a
// day. The state defaults to claimable, which lets a test read the claim button without further
// set-up.
std::shared_ptr<OAData> DayEntry(int32_t index, int16_t day, S state = S::WaitGetReward) {
    auto e = Oa(index, 1, state, EnterPannel::EnterPannelDay7);
    e->tDay7Show = day;
    return e;
}

class SomeDayPanelTest : public EventWindowTest {
protected:
    // Walks day numbers from 1 to Days. Shown gives false for a node that does not exist, so a
    // button never built and a button switched off count alike.
    int DayButtons() const {
        int n = 0;
        for (int d = 1; d <= SomeDayPanel::Days; ++d) n += Shown(days, "Days/" + std::to_string(d)) ? 1 : 0;
        return n;
    }
};

// Entries for days 1, 2 and 4 leave a gap at 3, so grouping stops with two days and day 4 gets no
// button although its entry is in the list.
TEST_F(SomeDayPanelTest, DaysAreGroupedUpToTheFirstDayWithoutEntries) {
    Add(DayEntry(1, 1));
    Add(DayEntry(2, 2));
    Add(DayEntry(4, 4));
    days->ButtonOpen();
    Step();
    EXPECT_TRUE(days->IsShow());
    EXPECT_EQ(days->mOaDataDic.size(), 2u);
    EXPECT_EQ(DayButtons(), 2);
    EXPECT_EQ(Text(days, "Days/2/label"), "D2");
    // A later opening with fewer days hides the buttons beyond.
    days->ButtonClose();
    // Position 1 is the entry of day 2. What is left is days 1 and 4, so the gap now comes right
    // after day 1 and one group remains.
    data->mOADataList.erase(data->mOADataList.begin() + 1);
    days->ButtonOpen();
    Step();
    EXPECT_EQ(DayButtons(), 1);
    EXPECT_FALSE(days->mOaDataDic.contains(2)) << "nothing of the earlier grouping stays";
}

// The day chosen on opening is the smaller of the current day and the last grouped day: day 5 with
// three groups gives 3, day 2 with seven groups gives 2.
TEST_F(SomeDayPanelTest, TheCurrentDayIsChosenAndLaterDaysAreNotClaimable) {
    struct Case {
        int16_t now;
        int16_t grouped;
        int32_t chosen;
    };
    for (const Case& c : {Case{5, 3, 3}, Case{2, 7, 2}}) {
        SCOPED_TRACE(c.now);
        // The entries of the previous case would otherwise be grouped along with the new ones and
        // spoil the second case's count of days.
        data->mOADataList.clear();
        for (int16_t d = 1; d <= c.grouped; ++d) Add(DayEntry(10 + d, d));
        data->tNowDay = c.now;
        days->ButtonOpen();
        Step();
        EXPECT_EQ(days->clickDay, c.chosen);
        EXPECT_EQ(days->lastShowDay, c.chosen);
        EXPECT_TRUE(Shown(days, "Scroll/GridOne/0/ButtonGet")) << "the chosen day claims";
        if (c.grouped > c.chosen) {
            // Only the second case gets here, with 2 chosen and 3 pressed. clickDay follows the
            // press to 3 while lastShowDay stays 2, and that difference is what marks the page as
            // one to look at without claiming.
            days->ClickDayBtn(In(days, "Days/" + std::to_string(c.chosen + 1)));
            EXPECT_EQ(days->clickDay, c.chosen + 1);
            EXPECT_EQ(days->lastShowDay, c.chosen);
            EXPECT_FALSE(Shown(days, "Scroll/GridOne/0/ButtonGet")) << "a later day is looked at";
        }
        days->ButtonClose();
    }
}

TEST_F(SomeDayPanelTest, TheRemainingTimeAndTheChosenDayOrEventAgain) {
    auto e = DayEntry(1, 1);
    // One day, two hours, three minutes and 59 seconds ahead. The text drops the seconds, so the
    // spare 59 keep the minutes at 3 even if the clock ticks on before the label is read.
    e->tShowEndTime = TimeManager::GetEpochSyn() + 86400 + 2 * 3600 + 3 * 60 + 59;
    Add(e);
    Add(DayEntry(2, 1));
    days->ButtonOpen();
    EXPECT_EQ(Text(days, "Time"), "1|2|3");
    const int32_t chosen = days->nowFuncId;
    // A tab tagged as new is reported with CM_OA_CLICK_INDEX when it is chosen in the limited-time
    // window. With the tag set here, an empty list of sent frames shows that the repeated press
    // was dropped early, and not merely that there was nothing to report.
    data->mIsTagGetNewDic[chosen] = true;
    days->ClickDayBtn(In(days, "Days/1"));
    days->ClickFuncBtn(In(days, "FuncScroll/Grid/" + std::to_string(chosen)));
    EXPECT_TRUE(Sent(OADataManager::CM_OA_CLICK_INDEX).empty()) << "the chosen day or event again does nothing";
}

TEST_F(SomeDayPanelTest, AClaimIsOneUnitPaidWhenItsAnswerComes) {
    auto pack = DayEntry(3, 1);
    pack->tOAPannelType = static_cast<int32_t>(OAPannelType::OAPannelTypeDiscount);
    // The second value is the price taken: 100 Money less 40 leaves 60. The first value plays no
    // part in the payment.
    pack->tOAValue = {"80", "40"};
    Add(pack);
    player->SetRes(ResType::Money, 100, false);
    days->ButtonOpen();
    // The item result brings resource type 3, which leaves Money alone, so the balance afterwards
    // shows the price and nothing else.
    ASSERT_NO_FATAL_FAILURE(Answered(OADataManager::CM_OA_GET_REWARD, {ItemResult(3, 10)}, [&] { days->ClickGetReward(3, 1); }));
    EXPECT_EQ(player->GetRes(ResType::Money), 60);
    ASSERT_NO_FATAL_FAILURE(Answered(OADataManager::CM_OA_GET_REWARD, {Refusal(ItemControl::SM_ITEM_MESSAGE)}, [&] { days->ClickGetReward(3, 1); }));
    EXPECT_EQ(player->GetRes(ResType::Money), 60) << "a refusal pays nothing";
    // Each body is two 32-bit numbers, index 3 and sub-index 1, with no count, which is why a
    // claim here is one unit. The refused claim was sent as well; only its payment is missing.
    EXPECT_EQ(Sent(OADataManager::CM_OA_GET_REWARD), (std::vector<std::string>{"0000000300000001", "0000000300000001"}));
}

// Grouping starts at day 1, so a lone entry for day 2 yields no group at all. The window must
// still open, with no day to choose, and log the reason once.
TEST_F(SomeDayPanelTest, WithoutAFirstDayTheWindowOpensEmpty) {
    Add(DayEntry(2, 2));
    // The capture has to exist before the opening, since the message is logged during ButtonOpen.
    eng::LogCapture log;
    days->ButtonOpen();
    Step();
    EXPECT_TRUE(days->mOaDataDic.empty());
    EXPECT_EQ(DayButtons(), 0);
    EXPECT_EQ(log.Count("without a first day"), 1u);
}

// ---- the seven-day event

class SevenDayTest : public EventWindowTest {
protected:
    // Day d owns quests d1, d2 and d3 in the first list and d4 in the second, split by the @ sign:
    // day 2 has 21, 22, 23 and 24. Its offer costs 100 times the day, so 200 on day 2, and can be
    // bought once. Test numbers rely on this pattern.
    void LoadTables() override {
        std::vector<TableRow> quests, shop;
        for (int32_t d = 1; d <= 7; ++d) {
            quests.push_back({d, {{"name_i18n", "-800@-801"}, {"arg", std::to_string(d * 10 + 1) + "," + std::to_string(d * 10 + 2) + "," +
                                                                    std::to_string(d * 10 + 3) + "@" + std::to_string(d * 10 + 4)}}});
            shop.push_back({d, {{"icon", "main_zuanshi"}, {"name_i18n", "-802"}, {"buyCount", "1"}, {"showPrice", "300"},
                                {"price", std::to_string(100 * d)}, {"dropBag", "1"}}});
        }
        LoadTable(XmlType::sevenRewardQuestTemplate, quests);
        LoadTable(XmlType::sevenRewardShopTemplate, shop);
        LoadTable(XmlType::dropFixedTemplate, {{1, {{"resource", "1|100"}}}});
        LoadTable(XmlType::constantTemplate, {{172, {{"value", "1,1,1,1,1,1,1"}}}});
    }
    // State 0 is in progress, 1 is finished and waiting to be claimed, 2 is claimed.
    void Quest(int32_t id, int32_t state) {
        auto q = std::make_shared<QuestionData>();
        q->id = id;
        q->state = state;
        player->questionList.Set(id, q);
    }
    // Writes the panel's static state directly, without a server reply. The static fields outlive
    // a test, so a test that depends on them sets them first. The focus follows the same rule as
    // the reply: a day from 1 to 7 is kept, anything else, such as 0 or 8, becomes 7. Position d -
    // 1 of either list belongs to day d.
    void State(int32_t day, std::vector<int32_t> buy, std::vector<int32_t> gift) {
        SevenPanel::nowDay = day;
        SevenPanel::focusDay = day >= 1 && day <= 7 ? day : 7;
        SevenPanel::canBuyNum = std::move(buy);
        SevenPanel::canReceiveNum = std::move(gift);
    }
    std::string Row(int tab, int i) const { return "FunctionS/A/List" + std::to_string(tab) + "/Grid/" + std::to_string(i); }
    // The quest id is read from the name of the first child under the row's Receive node. A
    // missing row or an empty node gives an empty string, so a wrong path fails the comparison and
    // does not crash.
    std::string RowQuest(int tab, int i) const {
        eng::GameObject* r = In(seven, Row(tab, i) + "/Receive");
        return r && r->ChildCount() ? r->GetChild(0)->name() : "";
    }
};

// Day 0 hides the main screen's button yet still leaves a usable focus, 7. Day 3 shows the button
// and focuses itself.
TEST_F(SevenDayTest, TheStateReplySetsTheButtonAndTheFocus) {
    struct Case {
        int day;
        bool shown;
        int focus;
    };
    for (const Case& c : {Case{0, false, 7}, Case{3, true, 3}}) {
        SCOPED_TRACE(c.day);
        Body b(SevenPanel::SM_SEVEN_INFO);
        b.Byte(static_cast<uint8_t>(c.day));
        // After the day byte come two bytes for each of the seven days, then one Long. The reader
        // takes them in this order, so the loop must write all seven pairs whatever the current
        // day is.
        for (int d = 0; d < 7; ++d) b.Byte(1).Byte(0);
        b.Long(1767225600000);
        ASSERT_NO_FATAL_FAILURE(Answered(SevenPanel::CM_SEVEN_INFO, {std::move(b)}, [] { SevenPanel::GetSevenInfo(); }));
        EXPECT_EQ(main->kaiFuHuoDong->activeSelf(), c.shown);
        EXPECT_EQ(SevenPanel::focusDay, c.focus);
        // The focus mark is moved under the node of the focused day, so its parent's name tells
        // where it stands.
        EXPECT_EQ(seven->focus->parent()->name(), std::to_string(c.focus));
    }
}

TEST_F(SevenDayTest, OnlyDaysUpToTheCurrentOneLight) {
    // Days 4 to 7 have something to buy and take but have not come, and days 1 to 3 have nothing
    // left. Only finished quest 21 can light a dot, so day 2 is the one expected, along with the
    // main button.
    State(3, {0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 1, 1});
    Quest(21, 1); // day 2's, finished
    SevenPanel::RefreshRed();
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(Shown(seven, "Function/" + std::to_string(d) + "/Red"), d == 2) << d;
    EXPECT_TRUE(main->kaiFuHuoDong->FindChild("Red")->activeSelf());
    // Before the first state reply the counts are missing: nothing to buy or take.
    State(3, {}, {});
    // Quest 21 would keep day 2 lit on its own, so it goes before the missing counts are tried.
    // Both count lists are now empty while the day is 3, so the refresh must not read a position
    // for that day.
    player->questionList.clear();
    SevenPanel::RefreshRed();
    EXPECT_FALSE(main->kaiFuHuoDong->FindChild("Red")->activeSelf());
}

TEST_F(SevenDayTest, ALaterDayIsShownButNotTaken) {
    // Every count is 1 and day 5's quests are in progress, so nothing but the day itself, 5
    // against a current day of 3, can hold the buttons back.
    State(3, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1});
    for (int id : {51, 52, 53}) Quest(id, 0);
    seven->ButtonOpen();
    Step();
    seven->ChooseDay(In(seven, "Function/5"));
    EXPECT_EQ(SevenPanel::focusDay, 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(seven, Row(0, i) + "/Work")) << i;
        EXPECT_EQ(Text(seven, Row(0, i) + "/Work/Label"), "");
        EXPECT_FALSE(In(seven, Row(0, i) + "/Receive")->activeSelf());
    }
    EXPECT_FALSE(Enabled(seven, "FunctionS/B/Get"));
    EXPECT_FALSE(In(seven, "FunctionS/D/Get")->activeSelf());
    // The gift shows neither its take button nor its taken mark, because a gift of a coming day is
    // not available and has not been taken either.
    EXPECT_FALSE(In(seven, "FunctionS/D/Recieve")->activeSelf());
}

// The rank is finished, in progress, claimed, which is state order 1, 0, 2 and not the numeric
// order. Quests 11, 12 and 13 therefore land in rows 2, 0 and 1.
TEST_F(SevenDayTest, QuestsAreOrderedFinishedThenInProgressThenClaimed) {
    State(1, {0}, {0});
    Quest(11, 2);
    Quest(12, 1);
    Quest(13, 0);
    seven->ButtonOpen();
    Step();
    EXPECT_EQ(RowQuest(0, 0), "12");
    EXPECT_EQ(RowQuest(0, 1), "13");
    EXPECT_EQ(RowQuest(0, 2), "11");
    EXPECT_TRUE(In(seven, Row(0, 0) + "/Receive")->activeSelf());
    EXPECT_TRUE(In(seven, Row(0, 2) + "/Finish")->activeSelf());
    EXPECT_EQ(Text(seven, Row(0, 1) + "/Work/Label"), "L-40264");
    // Quest 12 waits to be claimed and sits in the first list, so that list's tab carries the dot.
    EXPECT_TRUE(In(seven, "FunctionS/A/Tab0/Red")->activeSelf());
}

TEST_F(SevenDayTest, QuestClaimsAskTheQuestEngineOnlyForAFinishedQuestOfADayThatCame) {
    State(2, {0, 0}, {0, 0});
    Quest(11, 1);
    Quest(12, 0);
    Quest(31, 1);
    seven->ButtonOpen();
    Step();
    // The answer is a refusal, which is enough to end the wait for the one claim that is sent and
    // leaves the quest list out of the matter.
    game.Answer(13202, {::testsupport::LoopbackGame::Refusal(23201)});
    auto claim = [&](int32_t day, int row) {
        // The focus is set directly, so Refresh must follow to rebuild the rows; otherwise the
        // Receive node would still carry the quest of the day shown before.
        SevenPanel::focusDay = day;
        SevenPanel::Refresh();
        seven->FinishQuest(In(seven, Row(0, row) + "/Receive"));
    };
    // Quest 31 is finished but belongs to day 3 while the current day is 2, so the claim ends in a
    // tip.
    claim(3, 0);
    EXPECT_TRUE(tips.Has("L-10193"));
    claim(1, 1); // 12, in progress
    EXPECT_TRUE(tips.Has("L-10050"));
    claim(1, 0); // 11, finished
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
    // One frame for quest 11, 0b in hexadecimal, also proves that the two claims that ended in
    // tips sent nothing.
    EXPECT_EQ(Sent(13202), std::vector<std::string>{"0000000b"});
}

TEST_F(SevenDayTest, AnOfferBoughtOnDayTwoIsPaidAndCounted) {
    State(2, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1});
    player->SetRes(ResType::Money, 1000, false);
    seven->ButtonOpen();
    Step();
    EXPECT_EQ(Text(seven, "FunctionS/B/last"), "1/1");
    EXPECT_TRUE(Enabled(seven, "FunctionS/B/Get"));
    // Day 2's offer costs 200, so 1000 becomes 800. The result brings type 1, which is not Money,
    // so it cannot blur the price.
    ASSERT_NO_FATAL_FAILURE(Answered(SevenPanel::CM_SEVEN_BUY_SHOP, {ItemResult(1, 100)}, [&] { seven->Buy(); }));
    EXPECT_EQ(player->GetRes(ResType::Money), 800);
    EXPECT_EQ(Text(seven, "FunctionS/B/last"), "0/1");
    EXPECT_FALSE(Enabled(seven, "FunctionS/B/Get"));
    ASSERT_NO_FATAL_FAILURE(Answered(SevenPanel::CM_SEVEN_BUY_SHOP, {ItemResult(1, 100)}, [&] { seven->FreeBuy(); }));
    // Position 1 is day 2. Taking the gift lowers its own count and leaves the Money at 800.
    EXPECT_EQ(SevenPanel::canReceiveNum[1], 0);
    EXPECT_TRUE(In(seven, "FunctionS/D/Recieve")->activeSelf());
    ASSERT_NO_FATAL_FAILURE(Answered(SevenPanel::CM_SEVEN_BUY_SHOP, {Refusal(ItemControl::SM_ITEM_MESSAGE)}, [&] { seven->Buy(); }));
    EXPECT_EQ(player->GetRes(ResType::Money), 800) << "a refusal changes nothing";
    // The first byte is the day and the second tells the two requests apart, 00 for the paid offer
    // and 01 for the free gift.
    EXPECT_EQ(Sent(SevenPanel::CM_SEVEN_BUY_SHOP), (std::vector<std::string>{"0200", "0201", "0200"}));
}

// The day change drops the ending day's quests still in progress from both lists, 21 from the
// first and 24 from the second. Quest 22 is finished and stays, so its reward can still be
// claimed.
TEST_F(SevenDayTest, MidnightEndsTheDaysQuestsInProgressAndMovesOn) {
    State(2, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0});
    Quest(21, 0);
    Quest(22, 1);
    Quest(24, 0);
    seven->ButtonOpen();
    Step();
    // The handler is called directly with no arguments, so the test does not depend on the clock
    // reaching midnight.
    seven->RefreshOneDay({});
    EXPECT_FALSE(player->questionList.Contains(21));
    EXPECT_FALSE(player->questionList.Contains(24));
    EXPECT_TRUE(player->questionList.Contains(22));
    EXPECT_EQ(SevenPanel::nowDay, 3);
    EXPECT_EQ(SevenPanel::focusDay, 3);
    EXPECT_EQ(seven->focus->parent()->name(), "3");
    // From day 7 the count goes on to 8, past the event, while the focus stays on 7 because there
    // is no eighth page. A further midnight leaves 8 as it is. The count lists are shorter than
    // the day number here, and the change must cope with that.
    State(7, {0}, {0});
    seven->RefreshOneDay({});
    EXPECT_EQ(SevenPanel::nowDay, 8);
    EXPECT_EQ(SevenPanel::focusDay, 7);
    seven->RefreshOneDay({});
    EXPECT_EQ(SevenPanel::nowDay, 8);
}

} // namespace
} // namespace Devozaz::test
