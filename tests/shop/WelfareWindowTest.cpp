// The welfare window: its pages drawn from the welfare state and the tables, the state reply read
// as a table, the main screen's dot, the meal windows on the server's clock, the daily, login,
// fund, card and wish claims with their bytes and refusals, and its own wheel and slot tabs.
#include "tests/support/FeatureFixture.h"
#include "tests/support/MainScreen.h"
#include "tests/support/WindowParts.h"
#include "tests/shop/ShopTips.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "src/app/Debuger.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/city/FirstPanel.h"
#include "src/net/NetData.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/LuckMachine.h"
#include "src/shop/PayPanel.h"

namespace Devozaz::test {
namespace {

using A = ActivityPanel;
// Constants rows 146 and 142 name these ids, so the window finds the wish token and the wheel
// ticket through the table.
constexpr int32_t Token = 200700, Ticket = 200300;
// 2026-03-10, server time; the hour and minute are added.
constexpr int64_t March10 = 1773100800000;
// Milliseconds, as the server's clock counts: At(9, 30) adds 34,200,000 to the day's start.
int64_t At(int h, int m) { return March10 + (h * 3600 + m * 60) * 1000LL; }

// After the leading byte comes one resource, type 1 with 100, then two zero bytes. Nothing in it
// names what was claimed, so the panel has to remember that itself.
Body Award() { return Body(A::SM_EVENT_REWARD).Byte(1).Byte(1).Byte(1).Int(100).Byte(0).Byte(0); }
Body ItemAward() { return Body(21003).Byte(0).Byte(1).Byte(1).Byte(2).Int(50).Byte(0).Byte(0); }
// A refusal arrives under the general protocol id and carries the id of the reply it replaces,
// which is how the wait for that reply ends.
Body Refused(int16_t reply) { return Body(SendPackage::SM_PROTOCOL).Short(1).Short(reply); }
// Closes a pool body with empty winnings; it belongs last, after the slots and the collectable
// byte.
Body NoWinnings(Body b) { return b.Byte(0).Byte(0).Byte(0); }

// Fixture for the window inside an entered world with small tables of its own. State, Fund and
// Pool feed one reply each through the panel's own handlers; the tests then press buttons or call
// the panel's methods and compare labels, marks, sent bytes and static state.
class WelfareWindowTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // The texts keep their placeholder, so a label shows which argument it was given. Ids left
        // out here come out as "L" and the id, which is what tips.Has("L-40442") looks for.
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-40363, "meals {0}"}, {-40364, "guild {0}"}, {-40948, "Lv {0}"}, {-20123, "no {0}"}, {-20125, "bonus x{0}"},
                               {-40884, "need {0}"}, {-40413, "days {0}"}, {-43500, "Token"}, {-41153, "{0} won {1}"}, {-900, "about {0}"},
                               {-41151, "cost {0}"}});
        // Row 86 holds two texts, a value and then the meal windows as start and end pairs. Row
        // 114 is the fund's VIP level and price, 5 and 200. Row 144 names the drop rows behind the
        // two cards' rewards.
        LoadTable(XmlType::constantTemplate, {{86, {{"value", "a,b,x,08:00,09:30,18:00,19:30"}}}, {114, {{"value", "5,200"}}},
                                              {144, {{"value", "90,91"}}}, {146, {{"value", std::to_string(Token)}}},
                                              {142, {{"value", std::to_string(Ticket)}}}, {143, {{"value", "0.5"}}}});
        // Amounts differ from row to row, so a number on a page tells which row it came from: 200
        // is row 81, the fund's level 10, and 120 is row 90, the month card.
        LoadTable(XmlType::dropFixedTemplate, {{70, {{"item", "200001|1"}, {"resource", "1|100"}}}, {80, {{"resource", "2|100"}}},
                                               {81, {{"resource", "2|200"}}}, {82, {{"resource", "2|300"}}}, {90, {{"resource", "2|120"}}},
                                               {91, {{"resource", "2|330"}}}});
        // The row id is the level a reward asks for. Cells 1, 2 and 3 of the page therefore stand
        // for levels 1, 10 and 20.
        LoadTable(XmlType::fundTemplate, {{1, {{"dropBag", "80"}}}, {10, {{"dropBag", "81"}}}, {20, {{"dropBag", "82"}}}});
        // Row 3 serves March, the month the clock is set to. Four drop bags make four days, and
        // the VIP list is deliberately shorter, with two values.
        LoadTable(XmlType::everyDayRewardTemplate, {{3, {{"dropBagId", "70@70@70@70"}, {"vipLevel", "0@3"}}}});
        LoadTable(XmlType::openServerRewardTemplate, {{1, {{"dropBagId", "70"}}}, {2, {{"dropBagId", "70"}}}, {3, {{"dropBagId", "70"}}}});
        LoadTable(XmlType::onlineRewardTemplate, {{1, {{"onlineTime", "30"}, {"dropBagId", "70"}}}, {2, {{"onlineTime", "60"}, {"dropBagId", "70"}}}});
        LoadTable(XmlType::vipShopTemplate, {{1, {{"type", "1"}, {"reward", "300"}}}, {2, {{"type", "2"}, {"reward", "980"}}}});
        LoadTable(XmlType::itemTemplate, {{Token, {{"quality", "1"}, {"name_i18n", "-43500"}}}, {200001, {{"quality", "1"}}},
                                          {Ticket, {{"quality", "1"}}}});
        // The slot's row separates its spins with '@'. The second spin's part begins with 3, the
        // VIP level it asks for.
        LoadTable(XmlType::rechargeTemplate, {{5000, {{"info_i18n", "-900"}}}, {5001, {{"dropBag", "70"}}},
                                              {14000, {{"info_i18n", "-900"}}}, {14001, {{"dropBag", "0,0,50,500@3,100,100,1000"}}}});
        // Level 12 lies between the fund rows 10 and 20, which gives both a reached and an
        // unreached level.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.id = 57;
            p.level = 12;
        }));
        // Comes after entering the world, which adjusts the clock itself. 9:00 falls inside the
        // morning meal window of 08:00 to 09:30.
        SetServerTime(At(9, 0));
        A::RegisterTemplate();
        PayPanel::RegisterTemplate();
        GameUIMessageBox::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(GameUIMessageBox::TemplateName));
        ASSERT_TRUE(eng::Templates::Instantiate(A::TemplateName));
        ASSERT_TRUE(eng::Templates::Instantiate(PayPanel::TemplateName));
        driver.Step();
        window = A::instance();
        ASSERT_NE(window, nullptr);
        tips.Listen();
    }
    void SetServerTime(int64_t ms) {
        TimeManager* tm = TimeManager::instance();
        ASSERT_NE(tm, nullptr);
        tm->InitTime(ms + 3000); // entering the world takes 3 s off
        // Pairs this real time with the server time just set; the meal test works out from it how
        // far to move the clock.
        start = eng::Time::realtimeSinceStartupAsDouble();
    }
    eng::GameObject* Find(const std::string& path) const { return window->gameObject()->FindChild(path); }
    std::string Text(const std::string& path) const { return ::testsupport::LabelAt(window->gameObject(), path); }
    // Looks at the object's own flag, not its parents', so marks can be checked on a page that is
    // not open. A path that finds nothing reads as false.
    bool Shown(const std::string& path) const {
        eng::GameObject* o = Find(path);
        return o && o->activeSelf();
    }
    // This dot is on the main screen, outside the window, so it is looked up from main.
    bool Dot() const {
        eng::GameObject* o = main->gameObject()->FindChild("RootTopLeft/Grid2/fuli/Red");
        return o && o->activeSelf();
    }
    // Clicks through the event system, so the button's wiring is tested along with the method
    // behind it.
    void Press(const std::string& path) {
        eng::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        eng::ui::EventSystem::ClickObject(o);
    }
    // The window shown on page i, as its opening shows it, without the opening's own requests.
    void OpenOn(int i) {
        window->gameObject()->SetActive(true);
        window->RefreshTable(i);
    }
    // Sends the state request by itself, without the fund and pool requests, so a test sees the
    // effect of this one reply. Assertions in a helper end only the helper, hence the
    // ASSERT_NO_FATAL_FAILURE around the calls.
    void State(Body b) { Answered(A::CM_EVENT, {std::move(b)}, [] { SendPackage(A::CM_EVENT).Send(A::SM_EVENT_INFO, eng::Handler(&A::GetInfo), true); }); }
    void Fund(Body b) { Answered(A::CM_FUND, {std::move(b)}, [] { SendPackage(A::CM_FUND).Send(A::SM_FUND_INFO, eng::Handler(&A::GetFundCallBack), true); }); }
    void Pool(Body b) {
        Answered(A::CM_WISH_SHOP, {std::move(b)}, [] { SendPackage(A::CM_WISH_SHOP).Send(A::SM_WISH_SHOP_INFO, eng::Handler(&A::GetWishInfo), true); });
    }
    // A request sent without the waiting indicator: frames run until its reply id waits no more.
    void AnsweredQuietly(int16_t request, Body reply, int16_t replyId, const std::function<void()>& ask) {
        std::vector<sandbox::Step> steps;
        steps.push_back(Written(std::move(reply)));
        // The reply has to be in place before ask() sends the request.
        game.Server().SetReply(request, std::move(steps));
        ask();
        ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->WaitingReplies(replyId) == 0; }, game.Wait));
    }
    // Every flag that lights the dot off, so that one term decides it.
    void Quiet() {
        A::hasEat = A::getMoney = A::canGetWish = false;
        // These two work the other way round: true means taken, so true is what keeps the dot
        // dark.
        A::getDay = A::getLogin = true;
        // For both cards 1 means a reward is waiting; claiming the month card moves its status to
        // 2.
        player->vipMonthStatus = player->vipKingStatus = 0;
    }
    void HoldTokens(int32_t n) { player->AddBackItem(std::make_shared<ItemData>(8, Token, n)); }

    A* window = nullptr;
    ShopTips tips;
    double start = 0; // the real time the server's clock was last set at
};

// ---- the state reply and the dot

TEST_F(WelfareWindowTest, TheStateReplyIsReadEntryByEntry) {
    const int32_t now = static_cast<int32_t>(eng::Time::realtimeSinceStartupAsDouble());
    // Seeds for the first case, whose reply has no entries and must leave them standing.
    A::indexDay = 7;
    A::indexLogin = 2;
    A::getLogin = true;
    struct Case {
        const char* what;
        Body reply;
        std::function<void()> check;
    };
    // Not const, because each body is moved into its request.
    Case cases[] = {
        {"no entries: the pages are rebuilt, the state kept", Body(A::SM_EVENT_INFO).Byte(0),
         [&] {
             EXPECT_EQ(Text("Table/2/time"), "08:00 - 09:30\n18:00 - 19:30");
             EXPECT_EQ(A::indexDay, 7);
             EXPECT_TRUE(A::getLogin);
         }},
        {"an unknown kind takes its two bytes and the next entry reads right",
         Body(A::SM_EVENT_INFO).Byte(2).Byte(9).Byte(0).Byte(1).Byte(0).Byte(3).Byte(0),
         [&] {
             // The body is a count of 2, then 9, 0, then 1, 0, 3, 0: sign-in running, day 3, not
             // taken. If kind 9 took any other number of bytes, day 3 would not come out.
             EXPECT_TRUE(A::hasDay);
             EXPECT_EQ(A::indexDay, 3);
             EXPECT_FALSE(A::getDay);
         }},
        {"the daily run over: the last cell, claimed", Body(A::SM_EVENT_INFO).Byte(1).Byte(1).Byte(1),
         [&] {
             // A run that is over sends its kind and the over byte without a day, so the index
             // comes from the page's 31 cells. Grid counts from 0, which makes cell 3 the last of
             // the four days in the table.
             EXPECT_FALSE(A::hasDay);
             EXPECT_EQ(A::indexDay, 31) << "the page's day cells";
             EXPECT_TRUE(A::getDay);
             EXPECT_TRUE(Shown("Table/0/Panel/Grid/3/Get"));
         }},
        {"a wait under a second is due at once", Body(A::SM_EVENT_INFO).Byte(1).Byte(2).Byte(0).Byte(2).Int(999),
         [&] {
             EXPECT_EQ(A::indexOnline, 2);
             // 999 ms divides down to 0 whole seconds, so the due time equals the clock read at
             // the start and the icon's dot is lit at once.
             EXPECT_EQ(A::timeOnline, now);
             EXPECT_TRUE(main->zaixianlibao->FindChild("Red")->activeSelf());
         }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(State(std::move(c.reply)));
        c.check();
    }
    EXPECT_EQ(Text("Table/2/tili"), "meals a");
    EXPECT_EQ(Text("Table/2/guild"), "guild b");
    // Windows are kept as seconds of the day: 08:00 is 28800 and 18:00 is 64800, while the ends
    // 09:30 and 19:30 are 34200 and 70200.
    EXPECT_EQ(A::beginEatTime, (std::vector<int32_t>{28800, 64800}));
    EXPECT_EQ(A::endEatTime, (std::vector<int32_t>{34200, 70200}));
}

// Each term is switched on alone from a dark dot, so a term left out of the calculation fails its
// own case.
TEST_F(WelfareWindowTest, TheMainScreenDotFollowsEachOfItsSixTerms) {
    struct Case {
        const char* what;
        std::function<void(PlayerData&)> set;
    };
    const Case cases[] = {
        {"a meal", [](PlayerData&) { A::hasEat = true; }},
        {"the login gift not taken", [](PlayerData&) { A::getLogin = false; }},
        {"the sign-in not taken", [](PlayerData&) { A::getDay = false; }},
        {"a fund reward", [](PlayerData&) { A::getMoney = true; }},
        {"the month card's reward", [](PlayerData& p) { p.vipMonthStatus = 1; }},
        {"the year card's reward", [](PlayerData& p) { p.vipKingStatus = 1; }},
        {"the wish pool's winnings", [](PlayerData&) { A::canGetWish = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case's flag; the dark dot is checked before the next flag is set.
        Quiet();
        A::RefreshRed();
        EXPECT_FALSE(Dot());
        c.set(*player);
        A::RefreshRed();
        EXPECT_TRUE(Dot());
    }
    // A first reply without the sign-in and the login entries leaves both untaken: the dot stays.
    Quiet();
    // The reply has one entry, a closed meal, so nothing in it sets these two and they alone keep
    // the dot lit.
    A::getDay = A::getLogin = false;
    ASSERT_NO_FATAL_FAILURE(State(Body(A::SM_EVENT_INFO).Byte(1).Byte(4).Byte(1)));
    EXPECT_TRUE(Dot());
}

// The first recharge shares the claim request with the welfare window, so its reply must not be
// credited to a welfare claim.
TEST_F(WelfareWindowTest, TheFirstRechargeClaimTakesItsOwnReplyAndLeavesTheWelfareStateAlone) {
    FirstPanel::RegisterTemplate();
    ASSERT_TRUE(eng::Templates::Instantiate(FirstPanel::TemplateName));
    driver.Step();
    ASSERT_NE(FirstPanel::instance(), nullptr);
    // Leaves the panel as if its last claim had been the sign-in. Were the reply handled by the
    // welfare window, getDay would turn true.
    A::awardIndex = 1;
    A::getDay = false;
    Answered(A::CM_EVENT_GET, {Award()}, [] { FirstPanel::instance()->ButtonGet(); });
    // Bytes are compared as hex: 0a is kind 10.
    EXPECT_EQ(Sent(A::CM_EVENT_GET), std::vector<std::string>{"0a"});
    EXPECT_FALSE(A::getDay) << "the first recharge's reward is not the sign-in's";
}

// ---- daily, login, meals, online

TEST_F(WelfareWindowTest, TheDailyAndLoginPagesShowTheirDays) {
    // Sign-in on day 2, already claimed, and login on day 1, not claimed.
    ASSERT_NO_FATAL_FAILURE(State(Body(A::SM_EVENT_INFO).Byte(2).Byte(1).Byte(0).Byte(2).Byte(1).Byte(3).Byte(0).Byte(1).Byte(0)));
    // Cells count from 0 and the VIP list is "0@3": the first day asks 0 and shows no badge, the
    // second asks 3, and the third has no value and reads as 0.
    EXPECT_FALSE(Shown("Table/0/Panel/Grid/0/Vip")) << "level 0: no badge";
    EXPECT_TRUE(Shown("Table/0/Panel/Grid/1/Vip"));
    EXPECT_EQ(Text("Table/0/Panel/Grid/1/Vip/Vip"), "V3");
    EXPECT_FALSE(Shown("Table/0/Panel/Grid/2/Vip")) << "a day the list leaves out reads as 0";
    EXPECT_FALSE(Shown("Table/0/Panel/Grid/4")) << "the month has four days";
    EXPECT_TRUE(Shown("Table/0/Panel/Grid/0/Get"));
    EXPECT_TRUE(Shown("Table/0/Panel/Grid/1/Get")) << "today, claimed";
    EXPECT_TRUE(Logged("name fewer VIP levels than days"));
    // Claimed today: a tip, and nothing sent.
    A::GetDay();
    driver.Step();
    EXPECT_TRUE(tips.Has("L-40442"));
    EXPECT_TRUE(Sent(A::CM_EVENT_GET).empty());
    // The login run over: every cell claimed, whatever the day held.
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Shown("Table/1/Panel/Grid/" + std::to_string(i) + "/Get")) << "the run is not over";
    // The login index is put back to day 1, so the marks on later cells can come only from the run
    // being over.
    A::indexLogin = 1;
    ASSERT_NO_FATAL_FAILURE(State(Body(A::SM_EVENT_INFO).Byte(1).Byte(3).Byte(1)));
    for (int i = 1; i <= 7; ++i) {
        const std::string cell = "Table/1/Panel/Grid/" + std::to_string(i);
        // The loop goes up to 7 and passes over cells that the page does not have.
        if (!Find(cell)) continue;
        EXPECT_TRUE(Shown(cell + "/Get")) << cell;
        EXPECT_FALSE(Shown(cell + "/Get1")) << cell;
        EXPECT_FALSE(Shown(cell + "/Get2")) << cell;
    }
}

// Taking a meal closes it for the rest of the current window and not for the day; the minute tick
// opens it again once another window has begun.
TEST_F(WelfareWindowTest, AMealTakenInAWindowOpensAgainInTheNext) {
    ASSERT_NO_FATAL_FAILURE(State(Body(A::SM_EVENT_INFO).Byte(1).Byte(4).Byte(0)));
    EXPECT_TRUE(Shown("Table/2/Eat"));
    Answered(A::CM_EVENT_GET, {Award()}, [] { A::Eat(); });
    EXPECT_EQ(Sent(A::CM_EVENT_GET), std::vector<std::string>{"04"});
    EXPECT_FALSE(Shown("Table/2/Eat"));
    TimeManager* tm = TimeManager::instance();
    A::AddTimeEvent(); // as the main screen does when it opens
    auto tickAt = [&](int h, int m) {
        const double from = eng::Time::realtimeSinceStartupAsDouble();
        // The gap is the target's distance from 9:00 minus the real time already gone since the
        // clock was set. From 9:29 to 9:31 that is 1860 - 1740 = 120 seconds.
        driver.SetRealTimeGap(static_cast<float>((At(h, m) - At(9, 0)) / 1000.0 - (from - start)));
        driver.Step();
        // The tick is raised by hand after the step, so the judgement runs exactly at the chosen
        // minute.
        tm->DoEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, {});
    };
    tickAt(9, 29);
    EXPECT_FALSE(Shown("Table/2/Eat")) << "still the window it was taken in";
    tickAt(9, 31);
    EXPECT_FALSE(Shown("Table/2/Eat")) << "between windows";
    tickAt(18, 1);
    EXPECT_TRUE(Shown("Table/2/Eat")) << "the evening window";
}

TEST_F(WelfareWindowTest, TheOnlineIconShowsItsStepsRewardAndHidesForAStepNotInTheTable) {
    // Step 1 with 90000 ms to go is 1 minute 30, shown as "00:01" in hours and minutes; the
    // seconds are cut off before comparing.
    ASSERT_NO_FATAL_FAILURE(State(Body(A::SM_EVENT_INFO).Byte(1).Byte(2).Byte(0).Byte(1).Int(90000)));
    EXPECT_TRUE(main->zaixianlibao->activeSelf());
    EXPECT_FALSE(main->zaixianlibao->FindChild("Red")->activeSelf());
    EXPECT_EQ(main->zaixianlibao->FindChild("Back/Time")->GetComponent<eng::ui::Label>()->text().substr(0, 5), "00:01");
    // The wait is 0 and the gift would be due, but step 9 has no row and so no reward to show, and
    // the icon hides instead.
    ASSERT_NO_FATAL_FAILURE(State(Body(A::SM_EVENT_INFO).Byte(1).Byte(2).Byte(0).Byte(9).Int(0)));
    EXPECT_FALSE(main->zaixianlibao->activeSelf());
    EXPECT_TRUE(Logged("online step 9 is no online reward row: the icon hides"));
}

// ---- the fund and the cards

TEST_F(WelfareWindowTest, TheFundPageAndItsDot) {
    A::InitUI();
    struct Case {
        const char* what;
        int vip;
        bool bought;
        std::vector<int32_t> claimed;
        std::vector<const char*> marks; // per cell 1, 10, 20
        bool dot;
    };
    const Case cases[] = {
        {"VIP 3 unbought: the purchase is invited although the fund asks VIP 5", 3, false, {}, {"Get2", "Get2", "Get2"}, true},
        {"VIP 2 unbought: every cell locked, no dot", 2, false, {}, {"Get2", "Get2", "Get2"}, false},
        {"bought: level 1 claimed, 10 to claim, 20 above the player", 0, true, {1}, {"Get", "Get1", "Get2"}, true},
        {"bought, all within reach claimed", 0, true, {1, 10}, {"Get", "Get", "Get2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->vip = c.vip;
        // The list is written only for a bought fund, since the other reply ends after its first
        // byte.
        Body b(A::SM_FUND_INFO);
        b.Byte(c.bought ? 1 : 0);
        if (c.bought) {
            b.Byte(static_cast<uint8_t>(c.claimed.size()));
            for (int32_t l : c.claimed) b.Short(static_cast<int16_t>(l));
        }
        ASSERT_NO_FATAL_FAILURE(Fund(std::move(b)));
        for (size_t n = 0; n < c.marks.size(); ++n) {
            const std::string cell = "Table/3/Panel/Grid/" + std::to_string(n + 1) + "/";
            // All three marks are compared, so a cell that shows two at once fails.
            for (const char* m : {"Get", "Get1", "Get2"}) EXPECT_EQ(Shown(cell + m), std::string(m) == c.marks[n]) << cell << m;
            if (std::string(c.marks[n]) == "Get2") {
                EXPECT_EQ(Find(cell + "level")->GetComponent<eng::ui::Label>()->color().g, 0.0f) << "red";
            }
        }
        EXPECT_EQ(Shown("Total/Scroll View/Grid/3/Red"), c.dot);
        EXPECT_EQ(A::getMoney, c.dot);
    }
    EXPECT_EQ(Text("Table/3/Panel/Grid/2/level"), "Lv 10");
    // Cell 2 is level 10, whose drop row 81 gives 200. The 200 on the page's back is a different
    // number, the price from constants row 114.
    EXPECT_EQ(Text("Table/3/Panel/Grid/2/num"), "x200");
    EXPECT_EQ(Text("Table/3/Back/num"), "200");
    // A reply that does not say bought keeps the claimed list.
    ASSERT_NO_FATAL_FAILURE(Fund(Body(A::SM_FUND_INFO).Byte(0)));
    // The bought flag changes, while the list is still the one from the last case, levels 1 and
    // 10.
    EXPECT_FALSE(A::hasBuy);
    EXPECT_EQ(A::fundReceiveLevelList, (std::vector<int32_t>{1, 10}));
}

TEST_F(WelfareWindowTest, BuyingTheFundChecksVipAndDiamondsAndOnlyItsOwnReplyChargesIt) {
    // Exactly the level that constants row 114 asks for, so diamonds decide the next steps.
    player->vip = 5;
    A::InitUI();
    // Another feature's 30001 is not the fund's.
    ASSERT_NO_FATAL_FAILURE(Pushed(Body(A::FundBought)));
    EXPECT_FALSE(A::hasBuy);
    // One short of the price of 200, which is where "need 1" in the box comes from. Nothing is
    // sent.
    DevozazTools::SetRes(ResType::Money, 199, false);
    A::ClickBuyFund();
    driver.Step();
    EXPECT_TRUE(Sent(A::CM_FUND_BUY).empty());
    ASSERT_NE(GameUIMessageBox::instance(), nullptr);
    ASSERT_FALSE(GameUIMessageBox::instance()->yesNoBoxlist.empty());
    One_YesNoBox* box = GameUIMessageBox::instance()->yesNoBoxlist[0].Get();
    EXPECT_EQ(box->label->text(), "need 1");
    box->ButtonNo();
    // Refused: nothing is charged and the fund stays unbought.
    DevozazTools::SetRes(ResType::Money, 200, false);
    // The balance is enough, so the request goes out and the server refuses it. The charge belongs
    // to the reply, and so 200 must still be there afterwards.
    ASSERT_NO_FATAL_FAILURE(AnsweredQuietly(A::CM_FUND_BUY, Refused(A::FundBought), A::FundBought, [] { A::ClickBuyFund(); }));
    EXPECT_EQ(Sent(A::CM_FUND_BUY), std::vector<std::string>{""});
    EXPECT_FALSE(A::hasBuy);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 200);
    // Bought: charged once, and the welfare state asked again.
    ASSERT_NO_FATAL_FAILURE(AnsweredQuietly(A::CM_FUND_BUY, Body(A::FundBought), A::FundBought, [] { A::ClickBuyFund(); }));
    // The reply has no body, so the client sets the flag and takes off the 200 itself, which
    // leaves 0.
    EXPECT_TRUE(A::hasBuy);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 0);
    EXPECT_EQ(Sent(A::CM_FUND).size(), 1u);
    A::ClickBuyFund();
    driver.Step();
    EXPECT_TRUE(tips.Has("L-20121"));
    // One level below the 5 of row 114, refused with a tip of its own and without a request.
    player->vip = 4;
    A::ClickBuyFund();
    driver.Step();
    EXPECT_TRUE(tips.Has("L-10019"));
    EXPECT_TRUE(Sent(A::CM_FUND_BUY).empty());
}

TEST_F(WelfareWindowTest, AFundCellClaimsItsRowsLevel) {
    ASSERT_NO_FATAL_FAILURE(Fund(Body(A::SM_FUND_INFO).Byte(1).Byte(1).Short(1)));
    OpenOn(3);
    Answered(A::CM_FUND_RECEIVE, {Award()}, [this] { Press("Table/3/Panel/Grid/2/Get1"); });
    // The claim carries level 10 as a two-byte number, not the cell's position 2.
    EXPECT_EQ(Sent(A::CM_FUND_RECEIVE), std::vector<std::string>{"000a"});
    // The reward reply does not repeat the level, so the panel adds the one it asked for, and the
    // cell turns to claimed without a new fund reply.
    EXPECT_EQ(A::fundReceiveLevelList, (std::vector<int32_t>{1, 10}));
    EXPECT_TRUE(Shown("Table/3/Panel/Grid/2/Get"));
}

TEST_F(WelfareWindowTest, TheMonthCardsClaimShowsItAtOnceAndReportsTheQuest) {
    // Status 1 with 12 days left: the claim button shows, and the days are drawn inside colour
    // tags.
    player->vipMonthStatus = 1;
    player->vipMonthDay = 12;
    A::InitUI();
    A::RefreshMonthVIP();
    OpenOn(4);
    EXPECT_TRUE(Shown("Table/4/Mouth/0"));
    EXPECT_EQ(Text("Table/4/Mouth/Day"), "days [FF0000]12[-]");
    // 120 comes from drop row 90, the first of constants row 144; the year card's 980 comes from
    // its shop row.
    EXPECT_EQ(Text("Table/4/Mouth/Money2"), "120");
    EXPECT_EQ(Text("Table/4/Year/GMoney1"), "x980");
    // The quest report is checked through the log, so logging is switched on around the claim
    // alone.
    Debuger::EnableLog = true;
    Answered(A::CM_MONTH_VIP_RECEIVE, {ItemAward()}, [this] { Press("Table/4/Mouth/0"); });
    Debuger::EnableLog = false;
    EXPECT_EQ(Sent(A::CM_MONTH_VIP_RECEIVE), std::vector<std::string>{"00"});
    EXPECT_TRUE(Shown("Table/4/Mouth/Get2"));
    EXPECT_FALSE(Shown("Table/4/Mouth/0"));
    // The status moves on in the client with the claim's reply, so the button gives way to the
    // claimed mark without asking for the state again.
    EXPECT_EQ(player->vipMonthStatus, 2);
    EXPECT_TRUE(Logged("quest event 64"));
    // Without the year card's row the month card's panel moves up alone.
    LoadTable(XmlType::vipShopTemplate, {{1, {{"type", "1"}, {"reward", "300"}}}});
    // Draws the pages again from the shortened table; the year card's panel hides because its row
    // is gone.
    A::InitUI();
    EXPECT_FALSE(Shown("Table/4/Year"));
    EXPECT_EQ(Find("Table/4/Mouth")->transform().localPosition(), eng::Vec3(0, 200, 0));
}

// ---- the wish pool

TEST_F(WelfareWindowTest, AWishIsRefusedLocallyOrConfirmedInTheItemBox) {
    // Two slots with the same item but counts 2 and 5, not collectable and with no winnings. The
    // difference in count tells the slots apart.
    ASSERT_NO_FATAL_FAILURE(Pool(NoWinnings(Body(A::SM_WISH_SHOP_INFO).Byte(2).Int(200001).Byte(2).Int(200001).Byte(5).Byte(0))));
    OpenOn(5);
    // Tokens held against tokens needed, before the player has one.
    EXPECT_EQ(Text("Table/5/value"), "0/1");
    Press("Table/5/WishPool/1");
    driver.Step();
    ASSERT_FALSE(tips.texts.empty());
    EXPECT_NE(tips.texts.back().find("no "), std::string::npos) << tips.texts.back();
    EXPECT_NE(tips.texts.back().find("Token"), std::string::npos) << "the token's name";
    HoldTokens(1);
    // Ten winnings, or a collectable pool whatever the winnings.
    A::wishGet = std::make_shared<RewardData>();
    // Ten winnings fill the pool. They are put in directly, so ten wishes need not be played
    // first.
    for (int i = 0; i < 10; ++i) A::wishGet->resultItem.push_back(std::make_shared<ItemData>(0, 200001, 1));
    Press("Table/5/WishPool/1");
    driver.Step();
    EXPECT_TRUE(tips.Has("L-20124"));
    // The winnings are cleared here, so the next refusal can come only from the collectable flag.
    A::canGetWish = true;
    A::wishGet->Clear();
    Press("Table/5/WishPool/1");
    driver.Step();
    EXPECT_TRUE(tips.Has("L-20122"));
    A::canGetWish = false;
    // Declined: nothing sent, the token kept.
    Press("Table/5/WishPool/1");
    ASSERT_FALSE(GameUIMessageBox::instance()->tipsBoxlist.empty());
    // Closing the box counts as declining: the wish is sent from the box's own button and not from
    // the slot.
    GameUIMessageBox::instance()->tipsBoxlist[0]->ButtonExit();
    driver.Step();
    EXPECT_TRUE(Sent(A::CM_WISH_SHOP_BUY).empty());
    EXPECT_EQ(player->GetItemByRid(Token)->num, 1);
    // Confirmed: the slot's byte, the token spent, the wish's item among the winnings, the bonus.
    Press("Table/5/WishPool/1");
    Answered(A::CM_WISH_SHOP_BUY, {Body(A::SM_WISH_SHOP_BUY_INFO).Int(200001).Byte(5).Byte(1)},
             [] { GameUIMessageBox::instance()->tipsBoxlist[0]->ButtonChoose(); });
    // Slots count from 0 in the window and in the request, so slot 1 is sent as 01.
    EXPECT_EQ(Sent(A::CM_WISH_SHOP_BUY), std::vector<std::string>{"01"});
    // Spending the last token removes the item from the bag altogether, so it is looked up as null
    // and not as a count of 0.
    EXPECT_EQ(player->GetItemByRid(Token), nullptr);
    EXPECT_TRUE(tips.Has("bonus x2"));
    EXPECT_TRUE(Shown("Table/5/Winnings/0"));
    EXPECT_FALSE(Shown("Table/5/Get")) << "collectable only once the pool says so";
    // Collected: the winnings empty.
    ASSERT_NO_FATAL_FAILURE(Pool(NoWinnings(Body(A::SM_WISH_SHOP_INFO).Byte(0).Byte(1))));
    // Collecting depends on the flag in the pool reply: the button and the tab's dot show even
    // though this reply's winnings are empty.
    EXPECT_TRUE(Shown("Table/5/Get"));
    EXPECT_TRUE(Shown("Total/Scroll View/Grid/5/Red"));
    Answered(A::CM_WISH_SHOP_RECEIVE, {ItemAward()}, [this] { Press("Table/5/Get"); });
    EXPECT_FALSE(A::canGetWish);
    EXPECT_FALSE(Shown("Table/5/Get"));
    EXPECT_FALSE(Shown("Table/5/Winnings/0"));
}

// ---- the wheel and the slot machine

TEST_F(WelfareWindowTest, TheWheelAndSlotTabsFollowTheActiveEventsAndDrawOnTheirOwnPages) {
    // Builds a recharge state with neither, one or both events. Its middle byte is the number of
    // events, made by adding the two flags, and each event then follows in its own layout: the
    // wheel has a pool, the slot has further fields.
    auto vip = [this](bool wheel, bool slot) {
        Body b(PayPanel::SM_VIP_INFO);
        b.Byte(2).Int(0).Byte(static_cast<uint8_t>(wheel + slot));
        if (wheel) b.Int(5001).Int(240000);
        if (slot) b.Int(14001).Long(0).Byte(0).Int(60).Byte(0);
        b.Byte(0).Byte(0).Byte(0).Byte(0).Short(0).Byte(0).Byte(0);
        Answered(PayPanel::CM_VIP_INFO, {std::move(b)}, [] { PayPanel::GetVipInfo(); });
    };
    // Starts with no events, so the tabs appearing afterwards is due to the second reply.
    ASSERT_NO_FATAL_FAILURE(vip(false, false));
    EXPECT_FALSE(Shown("Total/Scroll View/Grid/6"));
    EXPECT_FALSE(Shown("Total/Scroll View/Grid/7"));
    ASSERT_NO_FATAL_FAILURE(vip(true, true));
    EXPECT_TRUE(Shown("Total/Scroll View/Grid/6"));
    EXPECT_TRUE(Shown("Total/Scroll View/Grid/7"));

    player->AddBackItem(std::make_shared<ItemData>(9, Ticket, 3));
    Answered(A::CM_ONE_INFO, {Body(A::SM_ONE_INFO).Int(5001).Int(240000)}, [this] { OpenOn(6); });
    // Hex 1389 is 5001, the wheel's row. Opening the page sends it as a four-byte number.
    EXPECT_EQ(Sent(A::CM_ONE_INFO), std::vector<std::string>{"00001389"});
    EXPECT_EQ(Text("Table/6/Label"), "240000");
    EXPECT_EQ(Text("Table/6/Item/Num"), "3");
    // A draw: the tickets at once; the pool only when the tab is chosen again.
    Answered(LuckMachine::CM_LUCK, {Body(LuckMachine::SM_LUCK).Byte(1).Byte(2).Byte(0).Byte(0).Byte(0)}, [this] { Press("Table/6/One"); });
    // One ticket of three is spent by the draw and shown at once, while the pool keeps its old
    // 240000 until the page is opened again.
    EXPECT_EQ(Text("Table/6/Item/Num"), "2");
    EXPECT_EQ(Text("Table/6/Label"), "240000");
    Answered(A::CM_ONE_INFO, {Body(A::SM_ONE_INFO).Int(5001).Int(241000)}, [this] { OpenOn(6); });
    EXPECT_EQ(Text("Table/6/Label"), "241000");

    // The slot's page is this window's: the recharge-events window's stays as it was.
    PayPanel* pay = PayPanel::instance();
    // Taken before the slot page opens, as proof that the other window's label is not redrawn.
    const std::string before = pay->Find(14, "/About1") ? pay->Find(14, "/About1")->GetComponent<eng::ui::Label>()->text() : "";
    Answered(A::CM_ONE_INFO, {Body(A::SM_ONE_INFO).Int(14001).Long(0).Byte(0).Int(120).Byte(1).Str("Ann").Int(500)},
             [this] { OpenOn(7); });
    // The reply lists one winner, Ann with 500, put into "{0} won {1}". Only its 11 characters are
    // compared, so whatever follows in the label does not matter.
    EXPECT_EQ(Text("Table/7/Panel2/About4").substr(0, 11), "Ann won 500");
    EXPECT_EQ(pay->Find(14, "/About1")->GetComponent<eng::ui::Label>()->text(), before);
    // The two windows hold separate copies: this reply brought 120, while the recharge state had
    // brought 60. Sharing one would make these equal.
    EXPECT_EQ(A::luckState.LB_pay, 120);
    EXPECT_EQ(PayPanel::progress.LB_pay, 60) << "the recharge-events window's copy";
    // A play: page 7 and the main screen's slot dot drawn again for the next spin, this window's
    // count moved on and the recharge-events window's left alone.
    EXPECT_TRUE(main->msgGrid2->gameObject()->FindChild("laba/Red")->activeSelf()) << "the first spin is ready";
    DevozazTools::SetRes(ResType::Money, 500, false);
    Answered(PayPanel::CM_CLAIM, {Body(21003).Byte(0).Byte(1).Byte(1).Byte(2).Int(305).Byte(0).Byte(0)}, [this] { Press("Table/7/Play"); });
    // Hex 36b1 is 14001 as a four-byte number, followed by a zero byte.
    EXPECT_EQ(Sent(PayPanel::CM_CLAIM), std::vector<std::string>{"000036b100"});
    // Lets four seconds of frames run so that the play is over before its results are checked.
    driver.Advance(4.0f);
    // One play is counted here and none in the recharge-events window, so the next spin's terms,
    // cost 100 and VIP 3, appear on this page alone.
    EXPECT_EQ(A::luckState.LB_play, 1);
    EXPECT_EQ(PayPanel::progress.LB_play, 0);
    EXPECT_EQ(Text("Table/7/About3"), "cost 100");
    EXPECT_FALSE(main->msgGrid2->gameObject()->FindChild("laba/Red")->activeSelf()) << "the next spin asks VIP 3";
    EXPECT_EQ(pay->Find(14, "/About1")->GetComponent<eng::ui::Label>()->text(), before);
    // A reply for another mode reads and draws nothing.
    Answered(A::CM_ONE_INFO, {Body(A::SM_ONE_INFO).Int(1001).Int(60).Short(1).Long(0)}, [this] { window->GetOneInfo(1001); });
    // The mode is the row id's thousands: 14001 is mode 14, while the reply just served, 1001, is
    // mode 1 and must not replace it.
    EXPECT_EQ(A::nowMode, 14);
}


} // namespace
} // namespace Devozaz::test
