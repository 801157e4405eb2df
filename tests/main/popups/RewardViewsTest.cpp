// The reward views: the panel that lists a bundle before it is taken, the animated reveal of up to
// five cards, and the first-recharge panel with its claim against the sandbox.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/BundleFile.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/render/Texture2D.h"
#include "src/app/DevozazTools.h"
#include "src/data/ItemData.h"
#include "src/main/cells/One_Item.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/city/FirstPanel.h"
#include "src/main/rewards/GameUIReward.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/main/rewards/OtherReward.h"
#include "src/net/NetData.h"
#include "src/shop/PayPanel.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"
#include "tests/net/NetFixture.h"
#include "tests/support/InstantBundles.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// Checks three reward views that share one set of item and hero rows and one player. The list
// panel and the card reveal are given bundles built in the test and report back through a callback
// or an end handler. The first-recharge panel takes its reward from table rows, sends its claim to
// the sandbox and applies the scripted reply. The same fixture also covers the VIP data, since
// that reply sets the first-pay state that decides which button the panel offers. Scripted replies
// are used up in order, so each loop over cases must send its requests in the order in which the
// replies were added.
class RewardViewsTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        SetNamedLanguageTexts(-52000, 2000);
        // Item 200005 is a hero fragment: its effect argument 10001 is the hero whose head the
        // reveal shows in place of the item's own icon.
        LoadTable(XmlType::itemTemplate, {{200001, {{"name_i18n", "-50501"}, {"quality", "2"}, {"icon", "item200001"}, {"type", "2"}}},
                                          {200005, {{"name_i18n", "-50502"}, {"quality", "3"}, {"icon", "piece"}, {"type", "2"},
                                                    {"item_iEffect", "6"}, {"effectArg", "10001"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{10001, {{"name_i18n", "-50000"}, {"quality", "4"}, {"headImg", "head10001"}}}});
        player = std::make_shared<PlayerData>();
        player->id = 2;
        NetData::playerData = player;
    }
    // The bundle has items + 3 entries: the given number of items, one hero, one fragment and one
    // resource. Mixed(0) therefore still holds three.
    static std::shared_ptr<RewardData> Mixed(int items) {
        auto rd = std::make_shared<RewardData>();
        rd->resultRes.Set(ResType::Gold, 500);
        for (int i = 0; i < items; ++i) rd->resultItem.push_back(std::make_shared<ItemData>(0, 200001, 3));
        rd->resultHero.push_back(10001);
        rd->resultPieceHero.push_back(std::make_shared<ItemData>(0, 200005, 4));
        return rd;
    }
    std::shared_ptr<PlayerData> player;
};

std::string LabelAt(eng::GameObject* o, const char* path) {
    eng::GameObject* c = o->FindChild(path);
    auto* l = c ? c->GetComponent<eng::ui::Label>() : nullptr;
    return l ? l->text() : "<none>";
}

TEST_F(RewardViewsTest, ThePanelListsEveryEntryInOrderAndCallsBackOnceOnTake) {
    GameUIReward::RegisterTemplate();
    eng::Templates::Instantiate(GameUIReward::TemplateName);
    driver.Step();
    GameUIReward* panel = GameUIReward::instance();
    ASSERT_NE(panel, nullptr);
    int calls = 0;
    std::shared_ptr<RewardData> back;
    auto rd = Mixed(2);
    // The callback captures locals by reference, so it must not run after the test body ends; here
    // it is called within ButtonGet.
    GameUIReward::ButtonOpen(rd, [&](const std::shared_ptr<RewardData>& d) { ++calls, back = d; }, false, true);
    ASSERT_TRUE(panel->IsShow());
    // Two items, one fragment, one hero and one resource.
    ASSERT_EQ(panel->list.size(), 5u);
    // Items, fragments, heroes, then resources.
    const std::string item = rd->resultItem[0]->name, piece = rd->resultPieceHero[0]->name;
    ASSERT_NE(item.find("L-50501"), std::string::npos);
    ASSERT_NE(piece.find("L-50502"), std::string::npos);
    const std::vector<std::string> names{item, item, piece, "L-50000", DevozazTools::GetResLanguage(ResType::Gold)};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(panel->list[i]->activeSelf());
        EXPECT_EQ(LabelAt(panel->list[i].Get(), "Name"), names[i]) << i;
    }
    EXPECT_TRUE(panel->buttonExit->activeSelf());
    EXPECT_EQ(panel->getLabel->text(), "L-40134");
    // A smaller bundle reuses the cells and hides the rest; leaving by the exit calls nothing.
    GameUIReward::ButtonOpen(Mixed(0), [&](const std::shared_ptr<RewardData>&) { ++calls; }, true, false);
    EXPECT_EQ(panel->list.size(), 5u);
    EXPECT_FALSE(panel->list[3]->activeSelf());
    EXPECT_FALSE(panel->buttonExit->activeSelf());
    EXPECT_EQ(panel->getLabel->text(), "L-40250");
    EXPECT_FALSE(panel->buttonSubmit->isEnabled());
    panel->ButtonClose();
    EXPECT_EQ(calls, 0) << "closing without taking calls nothing";
    // Opened again with the full bundle because the close above must have dropped the earlier
    // callback without running it.
    GameUIReward::ButtonOpen(rd, [&](const std::shared_ptr<RewardData>& d) { ++calls, back = d; }, false, true);
    panel->ButtonGet();
    // The second call stands for a double tap: the callback has already run, so the count stays at
    // 1.
    panel->ButtonGet();
    EXPECT_EQ(calls, 1);
    // The caller gets the very object it passed in, not a copy.
    EXPECT_EQ(back, rd);
    EXPECT_FALSE(panel->IsShow());
}

// Adds the reveal and a way to play it to the end while measuring its length.
class RevealTest : public RewardViewsTest {
protected:
    void SetUp() override {
        RewardViewsTest::SetUp();
        OtherReward::RegisterTemplate();
        show = eng::Templates::Instantiate(OtherReward::TemplateName)->GetComponent<OtherReward>();
        ASSERT_NE(show, nullptr);
    }
    // The end handler points at this member, so it has to live as long as the reveal can still
    // call it. As part of the fixture it does.
    struct Counter {
        int n = 0;
        void On(const eng::Objs&) { ++n; }
    } ended;
    // Seconds of game time until the end handler ran.
    float Play(std::shared_ptr<RewardData> rd) {
        // Reset so that a second Play in the same test waits for its own ending.
        ended.n = 0;
        show->StartPlaying(std::move(rd), eng::Handler(&ended, &Counter::On));
        float t = 0;
        // The limit of 20 seconds stops a reveal that never ends; the time returned then is far
        // from any expected length and the test fails.
        while (ended.n == 0 && t < 20) {
            driver.Step();
            t += driver.frameDelta();
        }
        return t;
    }
    OtherReward* show = nullptr;
};

TEST_F(RevealTest, ThreeCardsLandInTheirPatternAndTheRevealTakesItsTime) {
    auto rd = std::make_shared<RewardData>();
    rd->resultRes.Set(ResType::Gold, 1);
    rd->resultItem.push_back(std::make_shared<ItemData>(0, 200001, 1));
    rd->resultPieceHero.push_back(std::make_shared<ItemData>(0, 200005, 4));
    const float t = Play(rd);
    // Two seconds, 0.7 for each card and 0.5 at the end: 2 + 2.1 + 0.5 = 4.6. The tolerance covers
    // the length of a frame.
    EXPECT_NEAR(t, 2 + 0.7f * 3 + 0.5f, 0.05f);
    EXPECT_EQ(ended.n, 1);
    EXPECT_FALSE(show->gameObject()->activeSelf());
    eng::GameObject* list = show->list.Get();
    ASSERT_EQ(list->ChildCount(), 3);
    // The last filled card (the fragment) flies first, to the top.
    const eng::Vec3 expected[] = {{-108, -62.5f, 0}, {108, -62.5f, 0}, {0, 125, 0}};
    for (int k = 0; k < 3; ++k) {
        const eng::Vec3 p = list->GetChild(k)->transform().localPosition();
        EXPECT_NEAR(p.x, expected[k].x, 0.01f) << k;
        EXPECT_NEAR(p.y, expected[k].y, 0.01f) << k;
    }
    auto* gold = list->GetChild(0)->GetComponent<RewardIcon>();
    EXPECT_EQ(gold->countLabel->text(), "x1") << "a resource always shows its count";
    EXPECT_EQ(list->GetChild(1)->GetComponent<RewardIcon>()->countLabel->text(), "") << "one item shows none";
    auto* piece = list->GetChild(2)->GetComponent<RewardIcon>();
    EXPECT_TRUE(piece->isPiece);
    EXPECT_EQ(piece->heroTemplateId, 10001);
    // The fragment shows the head of hero 10001 and not its own icon "piece".
    EXPECT_EQ(piece->picture->spriteName(), "head10001");
    EXPECT_FALSE(piece->pieceMark->activeSelf());
    // Four fragments are in the bundle, yet once flipped the card shows neither the count nor the
    // fragment mark.
    EXPECT_EQ(piece->countLabel->text(), "");
    EXPECT_TRUE(piece->face->activeSelf()) << "flipped";
}

TEST_F(RevealTest, NoCardOrSixAndMoreShowNothingAndEndAfterTwoAndAHalfSeconds) {
    // -1 stands for an empty bundle. 5 builds Mixed(6), which has 9 entries and is over the limit
    // of five cards.
    for (int items : {-1, 5}) {
        SCOPED_TRACE(items);
        eng::LogCapture log;
        auto rd = items < 0 ? std::make_shared<RewardData>() : Mixed(items + 1);
        const float t = Play(rd);
        // The same sum as for three cards, with none to fly: 2 + 0 + 0.5.
        EXPECT_NEAR(t, 2.5f, 0.05f);
        // Cards may be left from an earlier Play, so the test checks that each one is hidden and
        // not that the list is empty.
        for (int k = 0; k < show->list->ChildCount(); ++k) EXPECT_FALSE(show->list->GetChild(k)->activeSelf());
        // Only the bundle that is too large is logged; an empty one is a normal case.
        EXPECT_EQ(log.Count("shows no card"), items < 0 ? 0u : 1u);
    }
    // A later small bundle shows only its own card.
    auto one = std::make_shared<RewardData>();
    one->resultRes.Set(ResType::Money, 9);
    Play(one);
    int active = 0;
    for (int k = 0; k < show->list->ChildCount(); ++k) active += show->list->GetChild(k)->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
}

// Prepares what the panel needs before it can open: its reward rows, its background and the main
// screen with the award popup.
class FirstPanelTest : public RewardViewsTest {
protected:
    void SetUp() override {
        RewardViewsTest::SetUp();
        // The value 1 names the row of the fixed drops below, which holds one item and one
        // resource. That makes two filled cells.
        LoadTable(XmlType::constantTemplate, {{128, {{"value", "1"}}}});
        LoadTable(XmlType::dropFixedTemplate, {{1, {{"item", "200001|2"}, {"resource", "1|500"}}}});
        const std::string back = FirstPanel::BACK;
        // The background has to be available as a bundle under this name, so a 2 by 2 texture
        // stands there.
        bundles.Put({back, {}, {{eng::res::AssetKind::Texture, back, eng::res::BundleFile::EncodeTexture(eng::Texture2D(2, 2, back))}}});
        // The result is not used; the call makes sure the manager exists before the panel asks for
        // its background.
        DownloadManager::instance();
        ::testsupport::MakeMainScreen(driver);
        ::testsupport::MakeAwardPopup(driver);
        FirstPanel::RegisterTemplate();
        eng::Templates::Instantiate(FirstPanel::TemplateName);
        driver.Step();
        panel = FirstPanel::instance();
        ASSERT_NE(panel, nullptr);
    }
    // The panel does not have to show in the same frame as the call, so this steps until it does,
    // for at most 300 frames.
    void Open() {
        panel->ButtonOpen();
        ASSERT_TRUE(driver.StepUntil([&] { return panel->IsShow(); }, 300));
    }
    testsupport::InstantBundles bundles;
    FirstPanel* panel = nullptr;
};

TEST_F(FirstPanelTest, OnlyAMadeRechargeOffersTheClaim) {
    // State 0 is no recharge yet, 1 a recharge whose reward waits, 2 a reward already claimed.
    // Exactly one of the two buttons shows in each state.
    for (auto [state, get] : std::vector<std::pair<uint8_t, bool>>{{0, false}, {1, true}, {2, false}}) {
        player->firstPayState = state;
        Open();
        EXPECT_EQ(panel->buttonGet->activeSelf(), get) << int(state);
        EXPECT_EQ(panel->buttonPay->activeSelf(), !get) << int(state);
        EXPECT_TRUE(panel->itemList[0]->gameObject()->activeSelf());
        EXPECT_TRUE(panel->itemList[1]->gameObject()->activeSelf());
        EXPECT_FALSE(panel->itemList[2]->gameObject()->activeSelf()) << "cells left over hide";
        // Closed before the next round, as Open waits for IsShow and would return at once on a
        // panel still showing.
        panel->ButtonExit();
    }
    // -1 cannot be mistaken for the 0 that ButtonPay is expected to leave here.
    VIPPanel::lastOpened = -1;
    Open();
    panel->ButtonPay();
    EXPECT_EQ(VIPPanel::lastOpened, 0);
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::Event, "FirstToPay"), 1u);
    EXPECT_FALSE(panel->IsShow());
}

TEST_F(FirstPanelTest, AClaimQueuesEachDropAndMarksTheRewardClaimed) {
    struct Case {
        const char* name;
        json fields;
        size_t awards;
    };
    // The first byte of the body is the number of drops. The entries after it differ in their
    // fields by kind, so the two drops are written out one after the other.
    const Case cases[] = {
        {"two drops", json::array({F("byte", 2), F("byte", 1), F("byte", 2), F("int", 100), F("byte", 0), F("byte", 0),
                                   F("byte", 0), F("byte", 1), F("int", 9), F("int", 200001), F("short", 2), F("byte", 0)}),
         2},
        {"none", json::array({F("byte", 0)}), 0},
    };
    json scenario = Game(json::array());
    // Each claim takes the next turn of message 16001, so the turns are added in the order in
    // which the loop below sends its claims.
    for (const Case& c : cases) scenario["game"]["turns"]["16001"].push_back(json::array({Frame(26001, c.fields)}));
    Serve(scenario);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are static and keep the awards of the previous case, which would spoil the
        // count.
        MessageJumpPanel::awardList.clear();
        MessageJumpPanel::isAdd.clear();
        player->firstPayState = 1;
        Open();
        panel->ButtonGet();
        // The panel closes when the reply has been handled, so this also waits for the awards and
        // the new state.
        ASSERT_TRUE(StepUntil([&] { return !panel->IsShow(); }));
        EXPECT_EQ(ServerFrames(FirstPanel::CM_EVENT_GET).back().Body(), std::vector<uint8_t>{10});
        EXPECT_EQ(MessageJumpPanel::awardList.size(), c.awards);
        for (bool add : MessageJumpPanel::isAdd) EXPECT_TRUE(add);
        // Claimed even when the reply holds no drop, so the button cannot offer the same reward
        // twice.
        EXPECT_EQ(player->firstPayState, 2);
    }
}

TEST_F(FirstPanelTest, ACutClaimReplyChangesNothing) {
    // The body announces three drops and ends inside the first one.
    Serve(Game(json::array(), {{"16001", json::array({Frame(26001, json::array({F("byte", 3), F("byte", 1), F("byte", 2)}))})}}));
    player->firstPayState = 1;
    Open();
    eng::LogCapture log;
    panel->ButtonGet();
    // The panel stays open in this case, so its closing cannot be waited for; the reply no longer
    // being awaited is the sign instead.
    ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(FirstPanel::SM_EVENT_REWARD) == 0; }));
    driver.Step(2);
    // Not even the part of the first drop that was readable is queued. The state stays 1, so the
    // claim can be tried again.
    EXPECT_TRUE(MessageJumpPanel::awardList.empty());
    EXPECT_EQ(player->firstPayState, 1);
    EXPECT_TRUE(panel->IsShow());
}

TEST_F(FirstPanelTest, AMissingRewardRowShowsNoCellAndThePanelStillOpens) {
    eng::LogCapture log;
    // Replaces the table from SetUp with one that has no row 128.
    LoadTable(XmlType::constantTemplate, {{1, {{"value", "0"}}}});
    Open();
    EXPECT_FALSE(panel->itemList[0]->gameObject()->activeSelf());
    EXPECT_GT(log.Count("constant row 128"), 0u);
}

TEST_F(FirstPanelTest, TheVipDataSetsWhatTheBoxOffersAndABadReplyChangesNothing) {
    // vip, experience, events, level gifts (one: 0), first-pay state, products (one), cards, good
    const json full = json::array({F("byte", 2), F("int", 40), F("byte", 0), F("byte", 1), F("byte", 0), F("byte", 1), F("byte", 1),
                                   F("int", 601), F("byte", 1), F("short", 9), F("byte", 0), F("byte", 0)});
    struct Case {
        const char* name;
        json fields;
        bool kept;
    };
    const Case cases[] = {
        {"a gift count past the body", json::array({F("byte", 2), F("int", 40), F("byte", 0), F("byte", 50), F("byte", 1)}), false},
        {"a recharge event cut before its block", json::array({F("byte", 2), F("int", 40), F("byte", 1), F("int", 1001)}), false},
        {"empty", json::array(), false},
        {"whole", full, true},
    };
    json scenario = Game(json::array());
    // Every GetVipInfo call takes one of these turns, in the order of the cases.
    for (const Case& c : cases) scenario["game"]["turns"]["17200"].push_back(json::array({Frame(PayPanel::SM_VIP_INFO, c.fields)}));
    Serve(scenario);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        // Set to 0 before each reply, so a value left by another case cannot pass for this one's.
        player->vip = 0;
        player->firstPayState = 0;
        PayPanel::GetVipInfo();
        ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(PayPanel::SM_VIP_INFO) == 0; }));
        driver.Step(2);
        // The bad bodies that are not empty also begin with vip 2, so a 0 here shows that nothing
        // is stored until the whole body has been read.
        EXPECT_EQ(player->vip, c.kept ? 2 : 0);
        EXPECT_EQ(player->firstPayState, c.kept ? 1 : 0);
        if (c.kept) {
            // Product 601 and the 9 days stand behind the events and the gifts, so they are right
            // only if each earlier part was read at its proper length.
            EXPECT_EQ(player->vipBuyList, std::vector<int32_t>{601});
            EXPECT_EQ(player->vipMonthDay, 9);
            EXPECT_EQ(DevozazTools::GetRes(ResType::VIPExp), 40);
        }
    }
    // Relies on the whole reply being the last case, which leaves the first-pay state at 1.
    Open();
    EXPECT_TRUE(panel->buttonGet->activeSelf()) << "the reward of the first recharge waits to be claimed";
}

// The mode of an event is its id divided by 1000, without the remainder: 1004 gives 1, 13001 gives
// 13. Each mode has its own progress block with no length in front, so a wrong reading shifts all
// the fields after it.
TEST_F(FirstPanelTest, TheVipDataReadsPastEachRechargeEventsBlockAndKeepsTheActiveEvents) {
    using Events = std::map<int32_t, int32_t>;
    // Written as a 64-bit value because it does not fit into 32 bits.
    const json end = F("long", int64_t{1767000000000});
    struct Case {
        const char* name;
        json events; // count, then per event its id and progress block
        // Maps the mode to the id of its active event.
        Events allMode;
        int32_t nowMode;
    };
    // The order matters for the last two cases: a reply without events empties allMode but leaves
    // nowMode at the 6 set by the case before it.
    const Case cases[] = {
        {"mode 1: sum, count, end", json::array({F("byte", 1), F("int", 1004), F("int", 600), F("short", 2), end}), {{1, 1004}}, 1},
        {"mode 2: pairs of flag and count, end",
         json::array({F("byte", 1), F("int", 2001), F("byte", 2), F("byte", 1), F("byte", 3), F("byte", 0), F("byte", 0), end}),
         {{2, 2001}}, 2},
        {"mode 3: states, end, total",
         json::array({F("byte", 1), F("int", 3002), F("byte", 3), F("byte", 0), F("byte", 1), F("byte", 2), end, F("int", 980)}),
         {{3, 3002}}, 3},
        {"mode 5: the pool only", json::array({F("byte", 1), F("int", 5001), F("int", 12345)}), {{5, 5001}}, 5},
        {"mode 7: the end only", json::array({F("byte", 1), F("int", 7003), end}), {{7, 7003}}, 7},
        {"mode 9: end, then counts", json::array({F("byte", 1), F("int", 9001), end, F("byte", 2), F("byte", 4), F("byte", 0)}),
         {{9, 9001}}, 9},
        {"mode 13: end, then states", json::array({F("byte", 1), F("int", 13001), end, F("byte", 1), F("byte", 2)}), {{13, 13001}}, 13},
        {"mode 14: end, play, pay, names and winnings",
         json::array({F("byte", 1), F("int", 14002), end, F("byte", 1), F("int", 300), F("byte", 2), F("string", "Ann"),
                      F("int", 50), F("string", "Bo"), F("int", 7)}),
         {{14, 14002}}, 14},
        {"an event without progress", json::array({F("byte", 1), F("int", 60003)}), {{60, 60003}}, 60},
        {"two events: the first one's mode is the current",
         json::array({F("byte", 2), F("int", 6001), end, F("int", 4001), F("byte", 2), F("byte", 1), F("byte", 0), end}),
         {{6, 6001}, {4, 4001}}, 6},
        {"none: the events end, the current mode stays", json::array({F("byte", 0)}), {}, 6},
    };
    json scenario = Game(json::array());
    for (const Case& c : cases) {
        // vip and experience; the events; one level gift, first-pay state, no products, the cards, good
        json fields = json::array({F("byte", 4), F("int", 1500)});
        // The event fields are added one by one, since pushing the whole array would nest it
        // inside the flat list of fields.
        for (const json& f : c.events) fields.push_back(f);
        // This tail is the same in every case and checks the reading of the events: had a block
        // been read too short or too long, the gifts, states and days below would come out wrong.
        for (const json& f : {F("byte", 1), F("byte", 0), F("byte", 2), F("byte", 0), F("byte", 1), F("short", 12), F("byte", 1),
                              F("byte", 1)})
            fields.push_back(f);
        scenario["game"]["turns"]["17200"].push_back(json::array({Frame(PayPanel::SM_VIP_INFO, fields)}));
    }
    Serve(scenario);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        // The fields compared below go back to 0, a value none of them is expected to have, so
        // each case must set them anew.
        player->vip = 0;
        player->firstPayState = 0;
        player->vipMonthDay = 0;
        player->goodState = 0;
        PayPanel::GetVipInfo();
        ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(PayPanel::SM_VIP_INFO) == 0; }));
        driver.Step(2);
        EXPECT_EQ(player->vip, 4);
        EXPECT_EQ(DevozazTools::GetRes(ResType::VIPExp), 1500);
        // One gift with the value 0, which is not the same as an empty list.
        EXPECT_EQ(player->vipLevelReward, std::vector<int32_t>{0});
        EXPECT_EQ(player->firstPayState, 2);
        EXPECT_EQ(player->vipMonthStatus, 1);
        EXPECT_EQ(player->vipMonthDay, 12);
        EXPECT_EQ(player->goodState, 1);
        EXPECT_EQ(PayPanel::allMode, c.allMode);
        // With several events the first in the reply sets the current mode: 6001 before 4001 gives
        // 6, although the map orders 4 first.
        EXPECT_EQ(PayPanel::nowMode, c.nowMode);
        // Looks for the reader's message as well, since right values alone would not show a read
        // that went wrong after the last field.
        EXPECT_FALSE(log.Contains("read of"));
    }
}

} // namespace
} // namespace Devozaz::test
