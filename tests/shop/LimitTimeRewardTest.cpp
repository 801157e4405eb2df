// The limited-time events window and the first-recharge window: tabs and list order, claims of
// one or several units with the cost taken off when the answer comes, the frames sent, the dots
// and new tags, and the first recharge's hero preview.
#include "tests/shop/EventFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/TimeManager.h"
#include "src/main/cells/One_Item.h"
#include "src/heroes/GameUILookHero.h"
#include "src/data/HeroData.h"
#include "src/main/boxes/One_MutiBuyBox.h"
#include "src/main/hud/GameUIMain.h"
#include "src/shop/SomeDayCells.h"
#include "src/update/DownloadManager.h"
#include "tests/support/InstantBundles.h"

namespace Devozaz::test {
namespace {

using S = OABottonStatus;

// Adds the two kinds of entry that cost something and a way to press a tab by its event index.
// Claims without a cost come from the plain Oa entry.
class LimitTimeRewardTest : public EventWindowTest {
protected:
    // Tab buttons are named after the event index. Inactive ones are left out because the list may
    // hold buttons that the present events do not use.
    std::vector<std::string> Tabs() const {
        std::vector<std::string> out;
        for (const auto& b : limited->btnList)
            if (b && b->activeSelf()) out.push_back(b->name());
        return out;
    }
    // The second value is what one unit costs, 60. The units left decide how a claim runs: more
    // than one opens the count box, one is sent at once.
    std::shared_ptr<OAData> Discount(int32_t index, int16_t left) {
        auto e = Oa(index, 1, S::WaitGetReward, EnterPannel::EnterPannelNormal, OAPannelType::OAPannelTypeDiscount);
        e->tCanGetRewardNum = left;
        e->tOAValue = {"100", "60"};
        return e;
    }
    // One unit costs four of item 2001 and 10 Gold, so an exchange tests both kinds of payment
    // together.
    std::shared_ptr<OAData> Exchange(int32_t index) {
        auto e = Oa(index, 1, S::WaitGetReward, EnterPannel::EnterPannelNormal, OAPannelType::OAPannelTypeExchange);
        e->tCanGetRewardNum = 5;
        e->tCostData = Goods({}, {{2001, 4}}, {{ResType::Gold, 10}});
        return e;
    }
    // Presses the tab as a player would. An index without a tab presses nothing, so a mistyped
    // index shows up only in the checks that follow.
    void Select(int32_t index) {
        for (const auto& b : limited->btnList)
            if (b && b->name() == std::to_string(index)) limited->ClickFuncBtn(b.Get());
    }
};

// Tabs keep the order in which events first appear, 12, 5, 9, and are not sorted by number. Within
// an event the claimable entries come first, then unfinished, claimed and hidden ones; b stays
// ahead of d because equal entries keep their order.
TEST_F(LimitTimeRewardTest, EventsBecomeTabsAndEntriesAreListedWaitingFirst) {
    auto a = Oa(12, 1, S::NotFinish), b = Oa(12, 2, S::WaitGetReward), c = Oa(12, 3, S::HasGetReward), d = Oa(12, 4, S::WaitGetReward),
         e = Oa(12, 5, S::Hide);
    // Entries of event 12 are mixed with those of 5 and 9, so the test also shows that an event's
    // entries are collected from the whole list and still give a single tab.
    for (const auto& x : {a, Oa(5, 1), b, c, Oa(9, 1), d, e}) Add(x);
    Add(Oa(7, 1, S::WaitGetReward, EnterPannel::EnterPannelDay7)); // another window's
    limited->ButtonOpen();
    EXPECT_TRUE(limited->IsShow());
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"12", "5", "9"}));
    EXPECT_EQ(limited->nowFuncId, 12);
    EXPECT_EQ(limited->curData, (OaEntries{b, d, a, c, e}));
    Step();
    // Rows follow the sorted list and not the order of adding: row 0 is the second entry and row 4
    // the hidden fifth one.
    EXPECT_EQ(Text(limited, "Scroll/GridOne/0/Title"), "T12.2");
    EXPECT_EQ(Text(limited, "Scroll/GridOne/4/Title"), "T12.5");
    EXPECT_EQ(Text(limited, "FuncBtns/5/Label"), "Tag5");
    // A reopening selects the first event again.
    Select(9);
    EXPECT_EQ(limited->nowFuncId, 9);
    limited->ButtonClose();
    limited->ButtonOpen();
    EXPECT_EQ(limited->nowFuncId, 12);
}

// Having no events is an accepted case: the window shows, its list stays empty, and one log line
// says that the event data is empty.
TEST_F(LimitTimeRewardTest, WithoutEntriesTheWindowOpensEmptyAndSaysSo) {
    eng::LogCapture log;
    limited->ButtonOpen();
    EXPECT_TRUE(limited->IsShow());
    EXPECT_EQ(log.Count("活动数据为空"), 1u);
    EXPECT_TRUE(limited->curData.empty());
}

TEST_F(LimitTimeRewardTest, PacksAndExchangesAreClaimedSeveralAtOnceAndPaidOnTheAnswer) {
    Add(Discount(5, 5));
    Add(Discount(6, 1));
    Add(Exchange(9));
    Add(Oa(3, 1));
    player->SetRes(ResType::Money, 500, false);
    // Starting amounts are 500 Money, 100 Gold and ten of item 2001, against which the sums below
    // are worked out.
    player->SetRes(ResType::Gold, 100, false);
    player->AddBackItem(std::make_shared<ItemData>(77, 2001, 10));
    limited->ButtonOpen();
    Select(5);
    One_OaMutibuyBox* box = limited->mutiBuyBox.Get();
    // Five left: the box, with at most five.
    limited->ClickGetReward(data->mOADataList[0]);
    ASSERT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->maxNum, 5);
    EXPECT_TRUE(Sent(OADataManager::CM_OA_GET_REWARD_REPEAT).empty()) << "nothing before the count";
    // The box starts at one, so two presses make three, the count found in the first frame below.
    box->OnAddOne();
    box->OnAddOne();
    // The check inside the action runs before the request is made, so it pins down that choosing
    // the count costs nothing. The answer brings type 3, leaving 500 - 3 x 60 = 320 Money.
    ASSERT_NO_FATAL_FAILURE(Answered(OADataManager::CM_OA_GET_REWARD_REPEAT, {ItemResult(3, 60)}, [&] {
        EXPECT_EQ(player->GetRes(ResType::Money), 500) << "nothing is paid before the answer";
        box->OnBuyBtn();
    }));
    EXPECT_EQ(player->GetRes(ResType::Money), 320) << "three packs at 60";
    // One left, and a claim-list entry: at once, one unit.
    ASSERT_NO_FATAL_FAILURE(Answered(OADataManager::CM_OA_GET_REWARD_REPEAT, {ItemResult(1, 5)}, [&] {
        limited->ClickGetReward(data->mOADataList[1]);
    }));
    EXPECT_FALSE(box->gameObject()->activeSelf());
    // Position 3 is the plain claim-list entry added last. It has no cost, and its answer brings
    // another 5 Gold.
    ASSERT_NO_FATAL_FAILURE(Answered(OADataManager::CM_OA_GET_REWARD_REPEAT, {ItemResult(1, 5)}, [&] {
        limited->ClickGetReward(data->mOADataList[3]);
    }));
    // Two exchanges of 4 items and 10 Gold.
    Select(9);
    ASSERT_NO_FATAL_FAILURE(Answered(OADataManager::CM_OA_GET_REWARD_REPEAT, {ItemResult(2, 1)}, [&] {
        // Sent with a count of two, past the box. The cost is 2 x 4 = 8 of the ten items, leaving
        // 2, and 2 x 10 = 20 Gold.
        limited->SendGetReward(data->mOADataList[2], 2);
    }));
    EXPECT_EQ(player->GetItemByRid(2001)->num, 2);
    EXPECT_EQ(player->GetRes(ResType::Gold), 100 - 20 + 5 + 5) << "two exchanges, and the goods of two claims";
    // Each body is index, sub-index and count, 32 bits each; the first one reads event 5, entry 1,
    // three units. The order of the frames is the order of the claims above.
    EXPECT_EQ(Sent(OADataManager::CM_OA_GET_REWARD_REPEAT),
              (std::vector<std::string>{"000000050000000100000003", "000000060000000100000001", "000000030000000100000001",
                                        "000000090000000100000002"}));

    // A refusal ends the claim: nothing is paid, the window stays.
    const int32_t money = player->GetRes(ResType::Money);
    // The balance is noted just before, because the earlier claims have already changed it. A
    // price taken at sending would show here as 60 less.
    ASSERT_NO_FATAL_FAILURE(Answered(OADataManager::CM_OA_GET_REWARD_REPEAT, {Refusal(ItemControl::SM_ITEM_MESSAGE)}, [&] {
        limited->SendGetReward(data->mOADataList[0], 1);
    }));
    EXPECT_EQ(player->GetRes(ResType::Money), money);
    EXPECT_TRUE(limited->IsShow());
}

// A claim remembers its entry, but a push that names another entry before the item result replaces
// it. Paying happens at the item result, so a name that comes later changes nothing.
TEST_F(LimitTimeRewardTest, TheEntryThePushNamesBeforeTheAnswerIsTheOnePaidFor) {
    Add(Discount(5, 1));
    Add(Exchange(9));
    player->SetRes(ResType::Money, 500, false);
    player->SetRes(ResType::Gold, 100, false);
    limited->ButtonOpen();
    Body named(OADataManager::SM_OA_GET_REWARD);
    // Names event 9, entry 1, while the claim is for event 5. One exchange costs 10 Gold, so Gold
    // goes from 100 to 90 and the 500 Money stays.
    named.Int(9).Int(1);
    // The order of the two answers is the point of the test. The item result brings an amount of
    // 0, so the balances show the cost alone.
    ASSERT_NO_FATAL_FAILURE(Answered(OADataManager::CM_OA_GET_REWARD_REPEAT, {std::move(named), ItemResult(1, 0)}, [&] {
        limited->SendGetReward(data->mOADataList[0], 1);
    }));
    EXPECT_EQ(player->GetRes(ResType::Money), 500);
    EXPECT_EQ(player->GetRes(ResType::Gold), 90) << "the exchange the server named";
    // Named after the answer: the claim's own entry is paid for.
    Body late(OADataManager::SM_OA_GET_REWARD);
    late.Int(9).Int(1);
    // The same two bodies the other way round: the claim's own pack is paid, 500 - 60 = 440, and
    // Gold keeps its 90.
    ASSERT_NO_FATAL_FAILURE(Answered(OADataManager::CM_OA_GET_REWARD_REPEAT, {ItemResult(1, 0), std::move(late)}, [&] {
        limited->SendGetReward(data->mOADataList[0], 1);
    }));
    EXPECT_EQ(player->GetRes(ResType::Money), 440);
    EXPECT_EQ(player->GetRes(ResType::Gold), 90);
}

// Opening an exchange counts as having seen it, while a claim list stays red after being looked
// at. The tag for a new event is separate from both and is cleared by the server's data, not by
// the press.
TEST_F(LimitTimeRewardTest, AnOpenedExchangeClearsItsDotAndANewTagIsReportedEachTime) {
    auto exchange = Exchange(9);
    exchange->red = true;
    auto listed = Oa(4, 1);
    listed->red = true;
    Add(listed);
    Add(exchange);
    Add(Oa(8, 1));
    // Event 4 comes first in the list and so is selected by the opening itself, yet its dot must
    // survive that. Event 8 has no red entry and gets its dot from the new tag alone.
    data->redDic = {{4, 4}, {9, 9}};
    data->mIsTagGetNewDic = {{8, true}};
    main->limitTimeButton->SetActive(true);
    limited->ButtonOpen();
    auto dot = [&](int32_t index) { return Shown(limited, "FuncBtns/" + std::to_string(index) + "/Red"); };
    EXPECT_TRUE(dot(4));
    EXPECT_TRUE(dot(9));
    EXPECT_TRUE(dot(8)) << "tagged new";
    Select(9);
    EXPECT_FALSE(dot(9));
    EXPECT_FALSE(data->redDic.contains(9));
    EXPECT_TRUE(data->redDic.contains(4)) << "a claim list keeps its dot";
    EXPECT_TRUE(main->limitTimeButton->FindChild("Red")->activeSelf()) << "event 4 is still red";
    // With no other red limited-time event the main screen's dot goes out too.
    data->redDic.erase(4);
    // The dot lives in two places, the entry's own flag and redDic. Both must be cleared for event
    // 4, or the main screen would still find it red.
    listed->red = false;
    exchange->red = true;
    data->redDic[9] = 9;
    // Tab 9 is still the selected one, so the test moves to 4 first and makes the second press on
    // 9 a real change of tab.
    Select(4);
    Select(9);
    EXPECT_FALSE(main->limitTimeButton->FindChild("Red")->activeSelf());
    // Each selection of the tagged tab reports it, until the server clears the tag.
    game.Answer(OADataManager::CM_OA_CLICK_INDEX, {{OADataManager::SM_OA_CLICK_INDEX, {}}});
    Select(8);
    // The wait lets the first report finish before the tab is chosen again, so the second report
    // stands as a request of its own.
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
    Select(4);
    Select(8);
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
    // Done by hand in place of the server's update. The last choice of tab 8 then sends nothing,
    // which leaves two reports in the list for three choices.
    data->mIsTagGetNewDic[8] = false;
    Select(4);
    Select(8);
    EXPECT_EQ(Sent(OADataManager::CM_OA_CLICK_INDEX), (std::vector<std::string>{"00000008", "00000008"}));
}

TEST_F(LimitTimeRewardTest, TheTimeAndThePrizeStripOfTheSelectedEvent) {
    auto e = Oa(12, 1);
    // The five seconds beyond the minute give the test time to read the label before 7 minutes
    // turn into 6.
    e->tShowEndTime = TimeManager::GetEpochSyn() + 2 * 86400 + 3 * 3600 + 7 * 60 + 5;
    // The strip takes one hero, two items and the first two of three resources, five cells in all.
    // Energy is the one left out, so the last cell, position 4, is Money.
    e->tShowRewardData = Goods({1011}, {{2001, 1}, {2002, 1}}, {{ResType::Gold, 1}, {ResType::Money, 2}, {ResType::Energy, 3}});
    e->tGold = 66;
    e->tHeadTitle = "Head";
    Add(e);
    limited->ButtonOpen();
    EXPECT_EQ(Text(limited, "Time"), "2|3|7");
    EXPECT_EQ(Text(limited, "Title"), "Head");
    EXPECT_EQ(Text(limited, "Tittle/Gold"), "G66");
    ASSERT_EQ(limited->tittleList.size(), 5u);
    EXPECT_NE(limited->tittleList[0]->nameLabel->text().find("L-900"), std::string::npos) << "hero 1011";
    EXPECT_EQ(limited->tittleList[4]->resType, ResType::Money) << "the first two resources";
}

// ---- first recharge

class FirstPayTest : public EventWindowTest {
protected:
    // The fourth value lists the heroes, separated by bars; their model names come from the
    // fixture's hero table. The two entries of event 6 make the two rows of the window.
    void Offer() {
        auto e = Oa(6, 1, S::WaitGetReward, EnterPannel::EnterPannelFirstPay);
        e->tOAValue = {"", "", "", "1011|1023|1045"};
        Add(e);
        Add(Oa(6, 2, S::NotFinish, EnterPannel::EnterPannelFirstPay));
    }
};

// The lists are filled anew at each opening. If they were only added to, the second opening would
// hold six heroes and four rows, and the arrows would turn through repeats.
TEST_F(FirstPayTest, TheArrowsTurnThroughThreeHeroesEveryOpening) {
    Offer();
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        first->ButtonOpen();
        Step();
        EXPECT_EQ(first->avatarNameList, (std::vector<std::string>{"hero1011", "hero1023", "hero1045"}));
        EXPECT_EQ(first->heroNameList.size(), 3u);
        EXPECT_EQ(first->oneItemList.size(), 2u);
        first->ButtonClose();
    }
    first->avatarDex = 0;
    // The index is set by hand so that each arrow starts from a known place: left goes from 0 to
    // 2, right goes 0, 1, 2 and back to 0.
    first->ClickLeftBtn();
    EXPECT_EQ(first->avatarDex, 2) << "left of the first is the third";
    first->avatarDex = 0;
    first->ClickRightBtn();
    EXPECT_EQ(first->avatarDex, 1);
    first->ClickRightBtn();
    first->ClickRightBtn();
    EXPECT_EQ(first->avatarDex, 0) << "the right arrow wraps after the third";
    // Uses the hero at the current index, back at 0 after the full turn, hence 1011.
    first->ShowHeroInfo();
    ASSERT_NE(GameUILookHero::data, nullptr);
    EXPECT_EQ(GameUILookHero::data->rid, 1011);
    EXPECT_EQ(GameUILookHero::data->level, 1);
}

// Any download in flight holds the window back, another window's too: it shows once the last of
// them, its own background or another's, has ended.
TEST_F(FirstPayTest, TheWindowShowsOnlyOnceEveryDownloadInFlightHasEnded) {
    testsupport::InstantBundles bundles;
    DownloadManager* loader = DownloadManager::instance();
    ASSERT_NE(loader, nullptr);
    loader->Init();
    Offer();
    // Held downloads stay in flight until End is called, so the test decides which of the two
    // finishes first.
    bundles.Hold("far_bg0");
    bundles.Hold(FirstPayPanel::BACK);
    // Started before the opening, so the window meets a loader that is already busy with something
    // it did not ask for.
    loader->AddDown("far_bg0");
    Step();
    first->ButtonOpen();
    Step();
    ASSERT_TRUE(loader->isDownloading());
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "both downloads in flight";
    // The window's own background ends first. Were the window waiting for that alone, it would
    // show here.
    bundles.End(FirstPayPanel::BACK);
    Step();
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "another window's download is still in flight";
    bundles.End("far_bg0");
    Step();
    EXPECT_FALSE(loader->isDownloading());
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "shown once the last download ended";
    EXPECT_TRUE(Shown(first, "Grid/0")) << "with its rows";
}

// An entry without a list of heroes must leave the index at 0, as there is no count to wrap
// around.
TEST_F(FirstPayTest, WithoutHeroesTheArrowsAndTheLookDoNothing) {
    Add(Oa(6, 1, S::WaitGetReward, EnterPannel::EnterPannelFirstPay));
    first->ButtonOpen();
    // The chosen hero is static and may be left from an earlier test, so it is cleared for the
    // null check to mean something.
    GameUILookHero::data.reset();
    first->ClickLeftBtn();
    first->ClickRightBtn();
    first->ShowHeroInfo();
    EXPECT_EQ(first->avatarDex, 0);
    EXPECT_EQ(GameUILookHero::data, nullptr);
}

// Model requests are numbered, and only the latest number of an open window may place a model.
// Without that, quick presses on the arrows could leave a hero that no longer matches the index.
TEST_F(FirstPayTest, OnlyTheNewestModelOfAnOpenWindowIsPlaced) {
    Offer();
    for (const char* model : {"hero1011", "hero1023"})
        eng::Templates::Register(model, [](eng::GameObject& root) { root.AddComponent<eng::ui::Widget>(); });
    first->ButtonOpen();
    first->ClickRightBtn(); // request 2, of hero1023, after request 1 of hero1011
    Step();
    ASSERT_TRUE(first->mod);
    EXPECT_EQ(first->mod->name(), "hero1023");
    const eng::Transform& t = first->mod->transform();
    EXPECT_EQ(t.localPosition(), (eng::Vec3{-10, 0, -500}));
    EXPECT_EQ(t.localScale(), (eng::Vec3{180, 180, 180}));
    EXPECT_EQ(t.localEulerAngles(), (eng::Vec3{0, 180, 0}));
    EXPECT_EQ(first->mod->layer(), 5);
    // The first request's model arriving late, or again the newest's: never a second model.
    first->downHandler(1, "hero1011", {});
    // Carries the current number, yet the model is already in place, so the repeat must not add a
    // second child.
    first->downHandler(2, "hero1023", {});
    EXPECT_EQ(first->avatarParent->ChildCount(), 1) << "at most one model";
    EXPECT_EQ(first->mod->name(), "hero1023");
    first->ButtonClose();
    EXPECT_FALSE(first->mod);
    EXPECT_EQ(first->avatarParent->ChildCount(), 0);
    // The number is the latest one sent, but the window has closed since, so closing must also put
    // an end to requests still on their way.
    first->downHandler(2, "hero1023", {});
    EXPECT_FALSE(first->mod) << "a model arriving after the closing is not placed";
    // The registry is not part of the test's world, so the names are taken out again and later
    // tests do not find these models.
    for (const char* model : {"hero1011", "hero1023"}) eng::Templates::Unregister(model);
}

// Unlike packs and exchanges, this claim has no price: the answer brings 60 Money, type 2, and 10
// becomes 70. The refused second claim leaves 70, so no goods are given ahead of the answer.
TEST_F(FirstPayTest, AClaimChangesMoneyOnlyThroughItsItemResult) {
    Offer();
    player->SetRes(ResType::Money, 10, false);
    first->ButtonOpen();
    ASSERT_NO_FATAL_FAILURE(Answered(OADataManager::CM_OA_GET_REWARD, {ItemResult(2, 60)}, [&] { first->ClickGetReward(6, 1); }));
    EXPECT_EQ(Sent(OADataManager::CM_OA_GET_REWARD), std::vector<std::string>{"0000000600000001"});
    EXPECT_EQ(player->GetRes(ResType::Money), 70) << "the goods of the item result, nothing deducted";
    ASSERT_NO_FATAL_FAILURE(Answered(OADataManager::CM_OA_GET_REWARD, {Refusal(ItemControl::SM_ITEM_MESSAGE)}, [&] { first->ClickGetReward(6, 1); }));
    EXPECT_EQ(player->GetRes(ResType::Money), 70);
}

} // namespace
} // namespace Devozaz::test
