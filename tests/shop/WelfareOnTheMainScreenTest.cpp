// The replies the world's entry awaits of the seven-day and welfare windows, and the operating-event
// pushes, through a real connection: what each keeps, how a reply cut short leaves the state, and
// the main-screen buttons and dots they drive.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/NotBuilt.h"
#include "src/app/TimeManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/RewardData.h"
#include "src/data/UserDataManager.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/OADataManager.h"
#include "src/shop/SevenPanel.h"
#include "tests/net/NetFixture.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// Reads the scenario from disk on each call, so replacements that one case writes into its copy do
// not reach the next.
json RoadScenario() {
    json scenario;
    std::ifstream(std::string(DEVOZAZ_SOURCE_DIR) + "/tools/sandbox/scenarios/road.json") >> scenario;
    return scenario;
}

// Wraps each value as a one-byte field, so Bytes({3, 1}) is a two-byte body. Wider values need
// their own F("short"), F("int") or F("long").
json Bytes(std::initializer_list<int> values) {
    json out = json::array();
    for (int v : values) out.push_back(F("byte", v));
    return out;
}

// Appends the fields of b one at a time, because pushing b itself would nest an array inside the
// body. The first argument is a copy, so the caller's array stays as it was.
json Cat(json a, const json& b) {
    for (const json& f : b) a.push_back(f);
    return a;
}

// A seven-day state: the day, then per day (purchases left, gifts left), then the end time.
json Seven(int day, std::vector<std::pair<int, int>> counts, bool withEnd = true) {
    // With seven pairs and the end time the body is 1 + 14 + 8 = 23 bytes. Fewer pairs, or withEnd
    // false, give the truncated bodies.
    json f = Bytes({day});
    for (auto [buy, gift] : counts) f = Cat(f, Bytes({buy, gift}));
    if (withEnd) f.push_back(F("long", int64_t{1767225600000}));
    return f;
}

// Fixture that puts a main screen over a sandbox connection. A test serves a scenario, sends the
// client's own request, steps frames until the reply is no longer awaited, then reads the panels'
// static state and the screen's objects. That static state outlives a case, so the tests seed what
// they depend on.
class WelfareOnTheMainScreenTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        player = std::make_shared<PlayerData>();
        // The test and the client code share this one player, so a level, VIP or quest set through
        // the player field is what the panels read.
        NetData::playerData = player;
        screen = ::testsupport::MakeMainScreen(driver);
        ASSERT_NE(screen, nullptr);
        GameData::gameState = GameState::Main;
        // The event data hangs on a singleton, so it is cleared here and again in TearDown to keep
        // one test's pushed entries out of the next.
        UserDataManager::Instance().mOADataManager->ClearData();
        UserDataManager::Instance().InitNetwork();
    }
    void TearDown() override {
        GameData::gameState = GameState::Logo;
        UserDataManager::Instance().mOADataManager->ClearData();
        NetTest::TearDown();
    }
    // Keys of replace are request ids as text, and each value is the list of frames that answers
    // that request. Requests not named keep the road's answers, so ServeRoad({{"16020", ...}})
    // changes the seven-day reply alone.
    void ServeRoad(const json& replace = json::object()) {
        json scenario = RoadScenario();
        for (const auto& [id, steps] : replace.items()) scenario["game"]["replies"][id] = steps;
        Serve(scenario);
    }
    // Reads the object's own flag, not its parents'. A path that finds nothing also reads as
    // false, so a mistyped path satisfies an expectation of false.
    bool Active(const char* path) const {
        eng::GameObject* o = screen->gameObject()->FindChild(path);
        return o && o->activeSelf();
    }
    // Asks for the whole welfare state and waits for its three replies.
    void LoadWelfare() {
        ActivityPanel::GetActivity();
        // The state, fund and pool replies are awaited separately and each feeds the dot, so the
        // dot is settled once none of the three is outstanding.
        ASSERT_TRUE(StepUntil([&] {
            return net->WaitingReplies(26000) == 0 && net->WaitingReplies(26010) == 0 && net->WaitingReplies(26700) == 0;
        }));
    }

    std::shared_ptr<PlayerData> player;
    // Set by SetUp and used as a plain pointer; the fixture does not delete it.
    GameUIMain* screen = nullptr;
};

// The reply's day decides whether the button shows and which day is focused, while the counts and
// the end time are kept whatever the day.
TEST_F(WelfareOnTheMainScreenTest, TheSevenDayStateSetsTheEventButton) {
    // Pairs are purchases left, then gifts left. The panel splits them into two lists, so the
    // first numbers 1, 0, 1, 0, 2, 0, 1 must come out as canBuyNum and the second ones as
    // canReceiveNum.
    const std::vector<std::pair<int, int>> counts{{1, 1}, {0, 1}, {1, 0}, {0, 0}, {2, 1}, {0, 0}, {1, 1}};
    struct Case {
        const char* what;
        int day;
        bool shown;
        int focus;
    };
    // Day 3 lies within 1 to 7 and is its own focus. Days 0 and 8 lie outside and both focus day
    // 7, but only 0 hides the button.
    const Case cases[] = {
        {"day 3", 3, true, 3},
        {"not running", 0, false, 7},
        {"past the last day", 8, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the button in the opposite state, so the later check passes only if the reply
        // really switched it.
        screen->kaiFuHuoDong->SetActive(!c.shown);
        ServeRoad({{"16020", json::array({Frame(26020, Seven(c.day, counts))})}});
        SevenPanel::GetSevenInfo();
        ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(26020) == 0; }));
        // Exactly one request with an empty body: the server is asked for the state without any
        // argument.
        ASSERT_EQ(ServerFrames(16020).size(), 1u);
        EXPECT_TRUE(ServerFrames(16020)[0].Body().empty());
        EXPECT_EQ(SevenPanel::nowDay, c.day);
        EXPECT_EQ(SevenPanel::focusDay, c.focus);
        EXPECT_EQ(SevenPanel::canBuyNum, (std::vector<int32_t>{1, 0, 1, 0, 2, 0, 1}));
        EXPECT_EQ(SevenPanel::canReceiveNum, (std::vector<int32_t>{1, 1, 0, 0, 1, 0, 1}));
        EXPECT_EQ(SevenPanel::saveTime, 1767225600000);
        EXPECT_EQ(screen->kaiFuHuoDong->activeSelf(), c.shown);
        // The next case serves a scenario of its own, so this connection is dropped and its box
        // released first.
        net->DisConnect(NetWorkManager::DisConnectSilent);
        box.reset();
    }
}

// A day's dot lights for a purchase left, a gift left or a finished quest, and the button's dot
// lights when some day up to the current one has its dot lit. The served day is 3 throughout.
TEST_F(WelfareOnTheMainScreenTest, TheSevenDayDotCountsTheDaysUpToTheCurrentOne) {
    std::string rows = "<r>";
    // Day d gets quests d01 and d02 before the '@' and d03 after it, so 103 sits in day 1's second
    // tab and 501 in day 5's first.
    for (int d = 1; d <= 7; ++d)
        rows += "<sevenRewardQuestTemplate id='" + std::to_string(d) + "' arg='" + std::to_string(d * 100 + 1) + "," +
                std::to_string(d * 100 + 2) + "@" + std::to_string(d * 100 + 3) + "'/>";
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::sevenRewardQuestTemplate, rows + "</r>").ok());
    // In the cases below state 1 stands for a finished quest whose reward waits, and state 2 for
    // one already claimed.
    auto quest = [&](int32_t id, int32_t state) {
        auto q = std::make_shared<QuestionData>(id);
        q->state = state;
        player->questionList.Set(id, q);
    };
    std::vector<std::pair<int, int>> none(7, {0, 0});
    // Days count from 1 and the list from 0, so with(4, {1, 1}) fills index 3 and leaves the other
    // six days at zero.
    auto with = [&](int day, std::pair<int, int> counts) {
        std::vector<std::pair<int, int>> c = none;
        c[static_cast<size_t>(day - 1)] = counts;
        return c;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> counts;
        std::pair<int32_t, int32_t> quest; // id and state, 0 for none
        bool red;
        int litDay; // the one day whose dot is lit, 0 for none
    };
    // Days 4 and 5 come after the served day 3, so neither their counts nor a finished quest there
    // may light anything.
    const Case cases[] = {
        {"nothing left", none, {0, 0}, false, 0},
        {"a purchase left on day 2", with(2, {1, 0}), {0, 0}, true, 2},
        {"a gift left on day 3", with(3, {0, 1}), {0, 0}, true, 3},
        {"a purchase left on day 4, not come yet", with(4, {1, 1}), {0, 0}, false, 0},
        {"a finished quest of day 1's second tab", none, {103, 1}, true, 1},
        {"a claimed quest of day 1", none, {101, 2}, false, 0},
        {"a finished quest of day 5", none, {501, 1}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player is shared by all the cases, so the previous quest has to go before this case
        // adds its own.
        player->questionList.clear();
        if (c.quest.first) quest(c.quest.first, c.quest.second);
        // The dot starts opposite to the expected state, so a reply that leaves it alone fails the
        // case.
        screen->kaiFuHuoDong->FindChild("Red")->SetActive(!c.red);
        ServeRoad({{"16020", json::array({Frame(26020, Seven(3, c.counts))})}});
        SevenPanel::GetSevenInfo();
        ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(26020) == 0; }));
        EXPECT_EQ(Active("RootTopLeft/Grid2/kaifuhuodong/Red"), c.red);
        // All seven flags are compared, so a dot lit on the wrong day fails too. A litDay of 0
        // equals no d and therefore expects them all dark.
        for (int d = 1; d <= SevenPanel::Days; ++d)
            EXPECT_EQ(SevenPanel::dayRed[static_cast<size_t>(d - 1)], d == c.litDay) << "day " << d;
        net->DisConnect(NetWorkManager::DisConnectSilent);
        box.reset();
    }
}

// The reply must be read to its end before anything is stored, otherwise a truncated one would
// leave half of the new state behind.
TEST_F(WelfareOnTheMainScreenTest, ASevenDayStateCutShortChangesNothing) {
    // Neither seed can come from the replies below: those carry day 0, and their purchase counts
    // are zeros.
    SevenPanel::nowDay = 2;
    SevenPanel::canBuyNum = {5};
    struct Case {
        const char* what;
        json fields;
    };
    // Without the end time 15 of 23 bytes arrive, enough to fill the day and every count, so
    // storing while reading would show up here. Day 0 would also hide the button.
    const Case cases[] = {
        {"an empty body", json::array()},
        {"no end time", Seven(0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, false)},
        {"four days", Seven(0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture per case, so the count below cannot be met by a line that an earlier
        // case logged.
        eng::LogCapture log;
        ServeRoad({{"16020", json::array({Frame(26020, c.fields)})}});
        SevenPanel::GetSevenInfo();
        // A refused reply still ends the wait; otherwise this would time out instead of reaching
        // the checks.
        ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(26020) == 0; }));
        EXPECT_EQ(SevenPanel::nowDay, 2);
        EXPECT_EQ(SevenPanel::canBuyNum, std::vector<int32_t>{5});
        EXPECT_TRUE(screen->kaiFuHuoDong->activeSelf()) << "the layout's state stays";
        EXPECT_GT(log.Count("seven-day state reply cut short"), 0u);
        net->DisConnect(NetWorkManager::DisConnectSilent);
        box.reset();
    }
}

// Follows one full set of replies into the flags, then a second set that has nothing to take, and
// checks that the dot goes on and off with them.
TEST_F(WelfareOnTheMainScreenTest, TheWelfareStateAndTheMainScreenDot) {
    // Daily running on day 4, claimed; online step 2 in 1500 ms; login over; meal; an unknown
    // kind that carries only its two bytes; then the fund bought with levels 10 and 20, and a
    // pool of two slots whose winnings can be collected.
    const json welfare = Cat(Bytes({5, 1, 0, 4, 1, 2, 0, 2}), json::array({F("int", 1500)}));
    // The unknown kind 9 stands before the meal entry 4, 0. The meal is read correctly only if
    // kind 9 takes exactly its two bytes; one more or fewer would shift what follows.
    const json rest = Bytes({3, 1, 9, 0, 4, 0});
    // Bought flag, number of claimed levels, then the levels as shorts.
    const json fund = json::array({F("byte", 1), F("byte", 2), F("short", 10), F("short", 20)});
    // Two slots of item and count, then the collectable flag 1, then the winnings: one resource of
    // type 3 with 80, followed by two zero bytes.
    const json pool = json::array({F("byte", 2), F("int", 30001), F("byte", 5), F("int", 30002), F("byte", 1),
                                   F("byte", 1), F("byte", 1), F("byte", 3), F("int", 80), F("byte", 0), F("byte", 0)});
    ServeRoad({{"16000", json::array({Frame(26000, Cat(welfare, rest))})},
               {"16010", json::array({Frame(26010, fund)})},
               {"16700", json::array({Frame(26700, pool)})}});
    // Read before the request goes out, so the step's time cannot lie below before + 1: a wait of
    // 1500 ms counts as one whole second. The upper bound uses the clock after the reply.
    const auto before = static_cast<int32_t>(eng::Time::realtimeSinceStartupAsDouble());
    LoadWelfare();
    for (int16_t id : {16000, 16010, 16700}) {
        ASSERT_EQ(ServerFrames(id).size(), 1u) << id;
        EXPECT_TRUE(ServerFrames(id)[0].Body().empty()) << id;
    }
    EXPECT_TRUE(ActivityPanel::hasDay);
    EXPECT_EQ(ActivityPanel::indexDay, 4);
    EXPECT_TRUE(ActivityPanel::getDay);
    EXPECT_TRUE(ActivityPanel::hasOnline);
    EXPECT_EQ(ActivityPanel::indexOnline, 2);
    EXPECT_GE(ActivityPanel::timeOnline, before + 1) << "whole seconds of the wait";
    EXPECT_LE(ActivityPanel::timeOnline, static_cast<int32_t>(eng::Time::realtimeSinceStartupAsDouble()) + 1);
    EXPECT_FALSE(ActivityPanel::hasLogin);
    EXPECT_TRUE(ActivityPanel::getLogin) << "an event that is over counts as claimed";
    EXPECT_TRUE(ActivityPanel::hasEat);
    EXPECT_TRUE(ActivityPanel::hasBuy);
    EXPECT_EQ(ActivityPanel::fundReceiveLevelList, (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(ActivityPanel::wishPoolItem, (std::vector<int32_t>{30001, 30002}));
    EXPECT_EQ(ActivityPanel::wishPoolNum, (std::vector<int32_t>{5, 1}));
    EXPECT_TRUE(ActivityPanel::canGetWish);
    ASSERT_NE(ActivityPanel::wishGet, nullptr);
    EXPECT_EQ(*ActivityPanel::wishGet->resultRes.Find(static_cast<ResType>(3)), 80);
    EXPECT_TRUE(Active("RootTopLeft/Grid2/fuli/Red"));
    net->DisConnect(NetWorkManager::DisConnectSilent);
    box.reset();

    // Nothing left to take: the dot goes out; a fund not bought keeps its claimed levels.
    ServeRoad({{"16000", json::array({Frame(26000, Bytes({3, 1, 0, 4, 1, 3, 0, 2, 1, 4, 1}))})},
               {"16010", json::array({Frame(26010, Bytes({0}))})},
               {"16700", json::array({Frame(26700, Bytes({0, 0, 0, 0, 0}))})}});
    // The second round arrives on top of the first one's state, so whatever it leaves out must
    // still be there afterwards.
    LoadWelfare();
    EXPECT_FALSE(ActivityPanel::hasBuy);
    // The reply is the single byte 0 and has no list, so levels 10 and 20 from the first round
    // stay.
    EXPECT_EQ(ActivityPanel::fundReceiveLevelList, (std::vector<int32_t>{10, 20}));
    EXPECT_FALSE(ActivityPanel::hasEat) << "a meal over for now";
    EXPECT_FALSE(Active("RootTopLeft/Grid2/fuli/Red"));
}

// Varies one condition at a time against a state in which everything is taken, so a wrong dot
// points at the term that caused it.
TEST_F(WelfareOnTheMainScreenTest, EachFlagLightsTheWelfareDot) {
    // Everything taken, unless the case says otherwise.
    struct Case {
        const char* what;
        json welfare;
        json fund;
        json pool;
        int vip;
        int card;
        bool red;
    };
    // Three entries: sign-in running on day 4 and claimed, login running on day 2 and claimed, and
    // the meal closed. The cases change one claimed byte each.
    const json taken = Bytes({3, 1, 0, 4, 1, 3, 0, 2, 1, 4, 1});
    // No slots, not collectable, no winnings. Setting the second byte to 1 is enough for the
    // winnings case, even with the winnings empty.
    const json poolEmpty = Bytes({0, 0, 0, 0, 0});
    // Kinds a reply leaves out keep their state: the first case finds the start's.
    const Case cases[] = {
        {"no sign-in entry", Bytes({2, 3, 0, 2, 1, 4, 1}), Bytes({0}), poolEmpty, 0, 0, true},
        {"nothing to take", taken, Bytes({0}), poolEmpty, 0, 0, false},
        {"today's sign-in", Bytes({3, 1, 0, 4, 0, 3, 0, 2, 1, 4, 1}), Bytes({0}), poolEmpty, 0, 0, true},
        {"today's login gift", Bytes({3, 1, 0, 4, 1, 3, 0, 2, 0, 4, 1}), Bytes({0}), poolEmpty, 0, 0, true},
        {"a meal", Bytes({3, 1, 0, 4, 1, 3, 0, 2, 1, 4, 0}), Bytes({0}), poolEmpty, 0, 0, true},
        {"the fund invites at VIP 3", taken, Bytes({0}), poolEmpty, 3, 0, true},
        {"a bought fund invites no purchase", taken, Bytes({1, 0}), poolEmpty, 3, 0, false},
        {"the fund does not invite at VIP 2", taken, Bytes({0}), poolEmpty, 2, 0, false},
        {"a month card", taken, Bytes({0}), poolEmpty, 0, 1, true},
        {"winnings to collect", taken, Bytes({0}), Bytes({0, 1, 0, 0, 0}), 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // VIP and card are written for each case, zeros included, so the VIP 3 invitation or the
        // month card does not carry over into the next one.
        player->vip = static_cast<uint8_t>(c.vip);
        player->vipMonthStatus = c.card;
        ServeRoad({{"16000", json::array({Frame(26000, c.welfare)})},
                   {"16010", json::array({Frame(26010, c.fund)})},
                   {"16700", json::array({Frame(26700, c.pool)})}});
        LoadWelfare();
        EXPECT_EQ(Active("RootTopLeft/Grid2/fuli/Red"), c.red);
        net->DisConnect(NetWorkManager::DisConnectSilent);
        box.reset();
    }
}

// Each reply has its own reader, so each is cut short in turn while the state of all three is
// compared with the seeds.
TEST_F(WelfareOnTheMainScreenTest, WelfareRepliesCutShortChangeNothing) {
    // These seeds differ from what an emptied state would hold, so clearing a list or flag before
    // the reply proves complete is caught.
    ActivityPanel::hasEat = true;
    ActivityPanel::hasBuy = true;
    ActivityPanel::fundReceiveLevelList = {10};
    ActivityPanel::wishPoolItem = {7};
    struct Case {
        const char* what;
        int16_t request;
        json reply;
        const char* logged;
    };
    // Two kinds of refusal appear. A body that ends too early is logged as cut short, while a
    // count larger than the body could hold, such as 60 entries with two bytes behind it, is
    // caught at the count.
    const Case cases[] = {
        {"welfare: an empty body", 16000, Frame(26000), "welfare state reply cut short"},
        {"welfare: an online entry without its wait", 16000, Frame(26000, Bytes({1, 2, 0, 3})), "welfare state reply cut short"},
        {"welfare: more entries than the body holds", 16000, Frame(26000, Bytes({60, 4, 0})), "count"},
        {"fund: an empty body", 16010, Frame(26010), "growth fund reply cut short"},
        {"fund: levels past the body", 16010, Frame(26010, Bytes({1, 9, 0, 10})), "count"},
        {"pool: no winnings", 16700, Frame(26700, Bytes({1, 0, 0, 0, 9, 2, 1})), "wish pool reply cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        // The other two replies are empty, so refused as well.
        json replies = {{"16000", json::array({Frame(26000)})}, {"16010", json::array({Frame(26010)})},
                        {"16700", json::array({Frame(26700)})}};
        // Swaps in the broken reply for this case's request; the other two stay empty and are
        // refused beside it.
        replies[std::to_string(c.request)] = json::array({c.reply});
        ServeRoad(replies);
        LoadWelfare();
        EXPECT_TRUE(ActivityPanel::hasEat);
        EXPECT_TRUE(ActivityPanel::hasBuy);
        EXPECT_EQ(ActivityPanel::fundReceiveLevelList, std::vector<int32_t>{10});
        EXPECT_EQ(ActivityPanel::wishPoolItem, std::vector<int32_t>{7});
        EXPECT_GT(log.Count(c.logged), 0u) << c.logged;
        net->DisConnect(NetWorkManager::DisConnectSilent);
        box.reset();
    }
}

// The fund's part of the dot compares the table's levels with the player's level and with the
// claimed list, and it is worked out again on a level-up without asking the server.
TEST_F(WelfareOnTheMainScreenTest, AFundLevelThePlayerReachesAndHasNotClaimedLightsTheDot) {
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::fundTemplate,
                                     "<r><fundTemplate id='10'/><fundTemplate id='20'/><fundTemplate id='30'/></r>")
                    .ok());
    // Sign-in, login and meal are all taken and the pool is empty, so the fund alone decides the
    // dot.
    const json taken = Bytes({3, 1, 0, 4, 1, 3, 0, 2, 1, 4, 1});
    const json poolEmpty = Bytes({0, 0, 0, 0, 0});
    // Level 25 reaches rows 10 and 20 but not 30. With 10 claimed, 20 is left; with both claimed
    // nothing is, and the second case lists them in reverse to show that their order does not
    // matter.
    player->level = 25;
    struct Case {
        const char* what;
        json fund;
        bool red;
    };
    const Case cases[] = {
        {"level 20 unclaimed", json::array({F("byte", 1), F("byte", 1), F("short", 10)}), true},
        {"both reached levels claimed", json::array({F("byte", 1), F("byte", 2), F("short", 20), F("short", 10)}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServeRoad({{"16000", json::array({Frame(26000, taken)})},
                   {"16010", json::array({Frame(26010, c.fund)})},
                   {"16700", json::array({Frame(26700, poolEmpty)})}});
        LoadWelfare();
        EXPECT_EQ(ActivityPanel::getMoney, c.red);
        EXPECT_EQ(Active("RootTopLeft/Grid2/fuli/Red"), c.red);
        net->DisConnect(NetWorkManager::DisConnectSilent);
        box.reset();
    }
    // A level-up to the last row's level.
    player->level = 30;
    // The second case left 10 and 20 claimed, so row 30 is the one that lights the dot. Level 30
    // equals it, which counts as reached.
    ActivityPanel::FundLevelUP();
    EXPECT_TRUE(Active("RootTopLeft/Grid2/fuli/Red"));
    // Level 30 is still reached and unclaimed, so the dot going out comes from the bought flag
    // alone.
    ActivityPanel::hasBuy = false;
    ActivityPanel::FundLevelUP();
    EXPECT_FALSE(Active("RootTopLeft/Grid2/fuli/Red")) << "a fund not bought has nothing to claim";
}

// An operating-event entry push of event index for the entry panel, red or not.
json EntryFrame(int index, int panel, bool red) {
    // Fields are positional: the index comes first, and everything up to the panel byte must keep
    // its width or the panel and the red flag would be read from the wrong place.
    json f = json::array({F("int", index), F("int", 1), F("byte", 0), F("int", 0), F("int", 0), F("int", 0), F("int", 0),
                          F("byte", 1), F("short", 1), F("short", 0)});
    for (const char* s : {"Tag", "Title", "", ""}) f.push_back(F("string", s));
    f = Cat(f, Bytes({0, 0}));
    f.push_back(F("short", 0));
    // The panel opens this group and the red flag closes it, the fifth byte.
    f = Cat(f, Bytes({panel, 1, 0, 0, red ? 1 : 0}));
    for (const char* s : {"", "0", "", ""}) f.push_back(F("string", s));
    f.push_back(F("int", 0));
    f.push_back(F("byte", 0));
    return Frame(29000, f);
}

// An entry's panel picks its button: here panel 1 drives limitTime and panel 3 drives shouChong.
// No entry is pushed for someDayButton, so it stays hidden.
TEST_F(WelfareOnTheMainScreenTest, EventPushesDriveTheEventButtonsAndTheirDots) {
    ServeRoad();
    net->AddEvent(OADataManager::SM_OA_REFRESH, eng::Handler(&GameUIMain::ReOpen), true);
    Server().Push(sandbox::ParseStep(EntryFrame(4, 1, true), "test"));
    Server().Push(sandbox::ParseStep(EntryFrame(6, 3, false), "test"));
    // Sent after both entries, so they are already known when this bodiless push is handled.
    Server().Push(sandbox::ParseStep(Frame(29005), "test"));
    ASSERT_TRUE(StepUntil([&] { return screen->limitTimeButton->activeSelf(); }));
    EXPECT_TRUE(screen->shouChong->activeSelf());
    EXPECT_FALSE(screen->someDayButton->activeSelf());
    EXPECT_TRUE(Active("RootTopLeft/Grid2/limitTime/Red")) << "a red entry lights its button's dot at once";
    EXPECT_FALSE(Active("RootTopLeft/Grid2/shouChong/Red"));
    // The same two indexes come again with their red flags swapped, and no 29005 follows: an entry
    // push by itself must move the dots.
    Server().Push(sandbox::ParseStep(EntryFrame(4, 1, false), "test"));
    Server().Push(sandbox::ParseStep(EntryFrame(6, 3, true), "test"));
    // Waits for the effect of the later push; the earlier one has been handled by then, so
    // limitTime's dot can be checked at once.
    ASSERT_TRUE(StepUntil([&] { return Active("RootTopLeft/Grid2/shouChong/Red"); }));
    EXPECT_FALSE(Active("RootTopLeft/Grid2/limitTime/Red"));
}

// The online icon while the main screen is open: a countdown to the step's time and the mark once
// it is due; with no gift left the second tick lets go of it until the screen opens again.
TEST_F(WelfareOnTheMainScreenTest, TheOnlineIconCountsDownToItsStepAndStopsWithNoGiftLeft) {
    TimeManager* clock = TimeManager::instance();
    ASSERT_NE(clock, nullptr);
    // Looks for the handler itself in the second event's list. A clock with no list for that event
    // counts as not ticking.
    auto ticking = [clock] {
        const auto* list = clock->Handlers(TimeManager::EVENT_TIMEFLOW_SECOND);
        return list && std::find(list->begin(), list->end(), eng::Handler(&ActivityPanel::OnlineJudge)) != list->end();
    };
    const int32_t now = static_cast<int32_t>(eng::Time::realtimeSinceStartupAsDouble());
    auto text = [&] {
        eng::GameObject* o = screen->zaixianlibao->FindChild("Back/Time");
        return o ? o->GetComponent<eng::ui::Label>()->text() : std::string("no label");
    };
    LoadTable(XmlType::onlineRewardTemplate, {{1, {{"onlineTime", "300"}}}});
    ActivityPanel::hasOnline = true;
    ActivityPanel::indexOnline = 1;
    // 3665 seconds is 1 hour, 1 minute and 5 seconds. Only "01:01" is compared below, since the
    // seconds can move on while the test runs.
    ActivityPanel::timeOnline = now + 3600 + 65;
    ActivityPanel::AddTimeEvent();
    // The tick is raised by hand, so the test does not wait for a real second to pass.
    clock->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND, {});
    EXPECT_TRUE(screen->zaixianlibao->activeSelf());
    EXPECT_FALSE(Active("RootTopLeft/Grid2/zaixianlibao/Red"));
    EXPECT_EQ(text().substr(0, 5), "01:01") << text();
    ActivityPanel::timeOnline = now;
    clock->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND, {});
    EXPECT_TRUE(Active("RootTopLeft/Grid2/zaixianlibao/Red")) << "due";
    EXPECT_EQ(text(), DevozazTools::GetLanguage(-40173));
    ActivityPanel::hasOnline = false;
    clock->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND, {});
    EXPECT_FALSE(ticking()) << "the tick took itself off";
    // Registers even though hasOnline is still false; letting go is left to the tick.
    ActivityPanel::AddTimeEvent();
    EXPECT_TRUE(ticking());
    ActivityPanel::RemoveTimeEvent();
    EXPECT_FALSE(ticking());
}

// A claim names the online kind; its reply moves the chain to the next step's wait, or ends it
// after the table's last step. A reply cut short shows nothing and moves nothing on.
TEST_F(WelfareOnTheMainScreenTest, ClaimingTheOnlineGiftMovesTheChainOn) {
    // Two steps, so claiming step 1 leads to a wait of 600 seconds, while step 2 leads to 3, which
    // has no row and ends the chain.
    LoadTable(XmlType::onlineRewardTemplate, {{1, {{"onlineTime", "300"}}}, {2, {{"onlineTime", "600"}}}});
    struct Case {
        const char* what;
        json reply; // none: the road's
        int32_t step;
        int32_t stepAfter;
        bool hasAfter;
    };
    const Case cases[] = {
        {"the first step", json(), 1, 2, true},
        {"the last step", json(), 2, 3, false},
        {"a reply cut short", json::array({Frame(26001, Bytes({1, 1}))}), 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null reply means no replacement, so the road's own answer to 16001 is served.
        ServeRoad(c.reply.is_null() ? json::object() : json{{"16001", c.reply}});
        ActivityPanel::hasOnline = true;
        ActivityPanel::indexOnline = c.step;
        // Zero lies in the past, so the gift is due when it is claimed.
        ActivityPanel::timeOnline = 0;
        screen->zaixianlibao->SetActive(true);
        ActivityPanel::GetOnline();
        ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(ActivityPanel::SM_EVENT_REWARD) == 0; }));
        ASSERT_EQ(ServerFrames(ActivityPanel::CM_EVENT_GET).size(), 1u);
        EXPECT_EQ(ServerFrames(ActivityPanel::CM_EVENT_GET)[0].Body(), std::vector<uint8_t>{2});
        EXPECT_EQ(ActivityPanel::indexOnline, c.stepAfter);
        EXPECT_EQ(ActivityPanel::hasOnline, c.hasAfter);
        EXPECT_EQ(screen->zaixianlibao->activeSelf(), c.hasAfter);
        if (c.stepAfter == 2) {
            // The clock is read after the reply, when part of a second may have gone by, so 599 is
            // accepted for a wait of 600.
            const int32_t now = static_cast<int32_t>(eng::Time::realtimeSinceStartupAsDouble());
            EXPECT_GE(ActivityPanel::timeOnline, now + 599) << "the next step's wait";
        }
        net->DisConnect(NetWorkManager::DisConnectSilent);
        box.reset();
    }
}

// The minute tick opens a meal inside a meal window unless one was taken there already.
TEST_F(WelfareOnTheMainScreenTest, TheMinuteTickOpensAMealOncePerWindow) {
    // The values from the fourth on are pairs of window start and end; here there is one pair,
    // 0:00 to 24:00, so the test does not depend on the time of day.
    LoadTable(XmlType::constantTemplate, {{86, {{"value", "5,6,0,0:00,24:00"}}}}); // one window, the whole day
    ServeRoad();
    LoadWelfare();
    // Set after the replies have arrived, because they write these same flags.
    ActivityPanel::getDay = ActivityPanel::getLogin = true; // nothing else lights the dot
    ActivityPanel::hasEat = false;
    const double now = eng::Time::realtimeSinceStartupAsDouble();
    struct Case {
        const char* what;
        // Acts as the moment up to which a meal stays closed: one second in the past lets the tick
        // open it, one hour ahead keeps it shut.
        double eatLast;
        bool hasEat;
    };
    const Case cases[] = {
        {"no meal taken in this window", now - 1, true},
        {"taken in this window", now + 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActivityPanel::eatLast = c.eatLast;
        ActivityPanel::EatJudge({});
        // The first case leaves hasEat true, so the second also shows that the tick takes an open
        // meal away.
        EXPECT_EQ(ActivityPanel::hasEat, c.hasEat);
        EXPECT_EQ(Active("RootTopLeft/Grid2/fuli/Red"), c.hasEat);
    }
}

} // namespace
} // namespace Devozaz::test
