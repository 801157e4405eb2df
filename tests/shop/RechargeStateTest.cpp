// The recharge-event state as the VIP data reply and the one-event reply fill it: the active
// events and their two queries, the progress blocks, the player's VIP fields and the main screen's
// VIP dot; replies cut short change nothing; the new server day asks again while logged in.
#include "tests/support/FeatureFixture.h"
#include "tests/support/MainScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "src/app/TimeManager.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/shop/PayPanel.h"

namespace Devozaz::test {
namespace {

constexpr int64_t End = 1767000000000;

// The VIP fields that close the reply, with defaults so that a test names only those it checks.
// Designated initializers must follow the order of declaration, so moving a member here can break
// the calls.
struct VipTail {
    std::vector<uint8_t> levels = {};
    uint8_t firstPay = 1;
    std::vector<int32_t> bought = {};
    uint8_t month = 1;
    int16_t monthDays = 20;
    uint8_t king = 0;
    uint8_t good = 1;
};

void Tail(Body& b, const VipTail& t) {
    // Both lists have their count in front, but a taken level is one byte and a bought gift is
    // four. A wrong width would shift each field after it.
    b.Byte(static_cast<uint8_t>(t.levels.size()));
    for (uint8_t l : t.levels) b.Byte(l);
    b.Byte(t.firstPay).Byte(static_cast<uint8_t>(t.bought.size()));
    for (int32_t p : t.bought) b.Int(p);
    b.Byte(t.month).Short(t.monthDays).Byte(t.king).Byte(t.good);
}

// VIP 3 with 150 experience and the events 1001 (count 0xFFFF), 5002, 12001 and 60003.
Body FourEvents(const VipTail& tail) {
    Body b(PayPanel::SM_VIP_INFO);
    b.Byte(3).Int(150).Byte(4);
    // The two raw bytes are a short with all bits set, which reads as -1 when signed and 65535
    // when not. The first test uses it to fix the sign.
    b.Int(1001).Int(600).Raw({0xFF, 0xFF}).Long(End);
    b.Int(5002).Int(9000);
    // Modes 12 and 60 have no progress block, so the next id follows at once. A reader that took
    // bytes for them would lose its place in the rest of the reply.
    b.Int(12001);
    b.Int(60003);
    Tail(b, tail);
    return b;
}

class RechargeStateTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.id = 57; }));
    }
    void Vip(Body reply) {
        Answered(PayPanel::CM_VIP_INFO, {std::move(reply)}, [] { PayPanel::GetVipInfo(); });
    }
    // A missing dot object reads as hidden, so a true result also proves that the object exists.
    static bool VipDot() {
        eng::GameObject* dot = testsupport::MainScreenChild("RootTopLeft/Vip/Button/Red");
        return dot && dot->activeSelf();
    }
    // Frames of id the client sent since the last look.
    int Sent(int16_t id) {
        std::string error;
        // Takes all frames sent so far and then counts one id. Frames of other ids are gone after
        // the call, so two ids can't be counted one after the other.
        std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
        EXPECT_TRUE(error.empty()) << error;
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [id](const auto& f) { return f.id == id; }));
    }
    static std::vector<int32_t> Modes() {
        std::vector<int32_t> m;
        // Walks the table in its own order, and the expected lists are ascending by mode.
        for (const auto& [mode, id] : PayPanel::allMode) m.push_back(mode);
        return m;
    }
};

TEST_F(RechargeStateTest, KeepsTheActiveEventsTheirProgressAndTheVipFields) {
    ASSERT_NO_FATAL_FAILURE(Vip(FourEvents({.levels = {0, 1, 2}, .bought = {4, 7}, .king = 2})));

    EXPECT_EQ(Modes(), (std::vector<int32_t>{1, 5, 12, 60}));
    EXPECT_TRUE(PayPanel::haveMode(12));
    // The table maps mode to event id. 12 is a mode, and its event id is 12001, so it is found by
    // haveMode and not by haveActive; 60003 is the opposite case.
    EXPECT_FALSE(PayPanel::haveActive(12)) << "haveActive compares event ids";
    EXPECT_TRUE(PayPanel::haveActive(60003));
    EXPECT_TRUE(PayPanel::haveMode(60));
    EXPECT_FALSE(PayPanel::haveMode(2));
    EXPECT_EQ(PayPanel::nowMode, 1);
    EXPECT_EQ(PayPanel::progress.CZHK_sumMoney, 600);
    EXPECT_EQ(PayPanel::progress.CZHK_num, -1) << "mode 1's count is signed";
    EXPECT_EQ(PayPanel::progress.XYZP_pool, 9000);
    EXPECT_FALSE(PayPanel::progress.CZHK_time.empty());

    EXPECT_EQ(player->vip, 3);
    EXPECT_EQ(player->GetRes(ResType::VIPExp), 150);
    EXPECT_EQ(player->vipLevelReward, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(player->vipBuyList, (std::vector<int32_t>{4, 7}));
    EXPECT_EQ(player->firstPayState, 1);
    EXPECT_EQ(player->vipMonthStatus, 1);
    EXPECT_EQ(player->vipMonthDay, 20);
    EXPECT_EQ(player->vipKingStatus, 2);
    EXPECT_EQ(player->goodState, 1);
}

TEST_F(RechargeStateTest, TheVipDotShowsWhileALevelGiftUpToTheLevelIsLeft) {
    struct Case {
        std::vector<uint8_t> taken;
        bool dot;
    };
    // The player is VIP 3, so the gifts are those of levels 0 to 3. With 0, 1 and 2 taken, level 3
    // is left and the dot shows; with all four taken it goes off.
    for (const Case& c : {Case{{0, 1, 2}, true}, Case{{0, 1, 2, 3}, false}, Case{{}, true}}) {
        SCOPED_TRACE(c.taken.size());
        ASSERT_NO_FATAL_FAILURE(Vip(FourEvents({.levels = c.taken})));
        EXPECT_EQ(VipDot(), c.dot);
    }
}

TEST_F(RechargeStateTest, NoEventsEmptiesTheTableAndKeepsTheModeLastShown) {
    ASSERT_NO_FATAL_FAILURE(Vip(FourEvents({})));
    Body none(PayPanel::SM_VIP_INFO);
    none.Byte(3).Int(150).Byte(0);
    Tail(none, {});
    ASSERT_NO_FATAL_FAILURE(Vip(std::move(none)));
    EXPECT_TRUE(PayPanel::allMode.empty());
    // nowMode can name a mode that no longer runs, so code that uses it has to ask haveMode first.
    EXPECT_EQ(PayPanel::nowMode, 1);
    EXPECT_FALSE(PayPanel::haveMode(1));
}

TEST_F(RechargeStateTest, ReadsEveryModesBlockInOrder) {
    Body b(PayPanel::SM_VIP_INFO);
    // The count must equal the ten events below. They use each block layout once, and the place of
    // the end time differs: last for modes 2 and 4, before the total for mode 3, first for 9, 13
    // and 14.
    b.Byte(0).Int(0).Byte(10);
    b.Int(2001).Byte(2).Byte(1).Byte(3).Byte(0).Byte(5).Long(End);
    b.Int(3001).Byte(3).Byte(1).Byte(2).Byte(0).Long(End).Int(480);
    b.Int(4001).Byte(2).Byte(1).Byte(2).Long(End);
    b.Int(6001).Long(End);
    b.Int(7001).Long(End);
    b.Int(8001).Long(End);
    b.Int(9001).Long(End).Byte(2).Byte(4).Byte(0);
    b.Int(10001).Byte(1).Byte(1).Long(End).Int(77);
    b.Int(13001).Long(End).Byte(3).Byte(0).Byte(1).Byte(3);
    b.Int(14001).Long(End).Byte(2).Int(60).Byte(2).Str("Ann").Int(5).Str("Bo").Int(8);
    Tail(b, {});
    ASSERT_NO_FATAL_FAILURE(Vip(std::move(b)));

    const PayProgress& p = PayPanel::progress;
    EXPECT_EQ(p.MRDC_canGet, (std::vector<bool>{true, false}));
    // Mode 2 sends a flag and a number for each tier in turn, so 1, 3, 0, 5 becomes the flags
    // true, false and the numbers 3, 5.
    EXPECT_EQ(p.MRDC_getNum, (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(p.LJCZ_canGet, (std::vector<uint8_t>{1, 2, 0}));
    EXPECT_EQ(p.LJCZ_all, 480);
    EXPECT_EQ(p.CZSB_canGet, (std::vector<bool>{true, false})) << "a flag is true only when it is 1";
    EXPECT_EQ(p.DH_count, (std::vector<int32_t>{4, 0}));
    EXPECT_EQ(p.LJXF_canGet, (std::vector<uint8_t>{1}));
    EXPECT_EQ(p.LJXF_all, 77);
    EXPECT_EQ(p.LXCZ_state, (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(p.LB_play, 2);
    EXPECT_EQ(p.LB_pay, 60);
    EXPECT_EQ(p.LB_name, (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_EQ(p.LB_get, (std::vector<int32_t>{5, 8}));
    EXPECT_EQ(Modes(), (std::vector<int32_t>{2, 3, 4, 6, 7, 8, 9, 10, 13, 14}));
    EXPECT_EQ(PayPanel::nowMode, 2);
}

TEST_F(RechargeStateTest, AModeListedTwiceKeepsTheLaterEvent) {
    Body b(PayPanel::SM_VIP_INFO);
    // Both events are of mode 5 and share one set of progress fields, so the second block
    // overwrites the pool of 10 with 20, in step with the id kept in the table.
    b.Byte(0).Int(0).Byte(2).Int(5001).Int(10).Int(5002).Int(20);
    Tail(b, {});
    ASSERT_NO_FATAL_FAILURE(Vip(std::move(b)));
    EXPECT_EQ(PayPanel::allMode.at(5), 5002);
    EXPECT_EQ(PayPanel::progress.XYZP_pool, 20);
    EXPECT_TRUE(Logged("mode 5 twice"));
}

TEST_F(RechargeStateTest, RepliesCutShortChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(Vip(FourEvents({.levels = {0}})));
    Body cut(PayPanel::SM_VIP_INFO);
    // The level 9 and the 999 experience are complete and could be read, yet the level stays 3:
    // nothing is applied until the whole reply has been read.
    cut.Byte(9).Int(999).Byte(1).Int(3001).Byte(40); // forty tier states that are not there
    ASSERT_NO_FATAL_FAILURE(Vip(std::move(cut)));
    EXPECT_EQ(player->vip, 3);
    EXPECT_EQ(Modes(), (std::vector<int32_t>{1, 5, 12, 60}));

    // One event's progress: applied whole, or not at all.
    ASSERT_NO_FATAL_FAILURE(Answered(PayPanel::CM_ONE_INFO, {std::move(Body(PayPanel::SM_ONE_INFO).Int(1001).Int(700).Short(2).Long(End))},
                                     [] { PayPanel::GetOneInfo(1001); }));
    EXPECT_EQ(PayPanel::progress.CZHK_sumMoney, 700);
    EXPECT_EQ(PayPanel::progress.CZHK_num, 2);
    ASSERT_NO_FATAL_FAILURE(Answered(PayPanel::CM_ONE_INFO, {std::move(Body(PayPanel::SM_ONE_INFO).Int(1001).Int(800))},
                                     [] { PayPanel::GetOneInfo(1001); }));
    // The second reply ends after the 800, without the count and the end time, so the 700 of the
    // complete reply stays.
    EXPECT_EQ(PayPanel::progress.CZHK_sumMoney, 700);
    EXPECT_EQ(Modes(), (std::vector<int32_t>{1, 5, 12, 60})) << "the one-event reply leaves the table";
}

TEST_F(RechargeStateTest, TheNewDayAsksAgainOnlyWhileLoggedInAlsoAfterAReset) {
    PayPanel::RegisterTemplate();
    ASSERT_TRUE(eng::Templates::Instantiate(PayPanel::TemplateName));
    driver.Step();
    TimeManager* time = TimeManager::instance();
    ASSERT_NE(time, nullptr);
    // Making the window sends no query by itself, and this look also clears the frames, so the
    // next counts belong to the day event.
    ASSERT_EQ(Sent(PayPanel::CM_VIP_INFO), 0);

    time->DoEvent(TimeManager::EVENT_TIMEFLOW_DAY);
    EXPECT_EQ(Sent(PayPanel::CM_VIP_INFO), 1);
    time->ClearEvent(); // a reconnect's reset of the handlers
    time->DoEvent(TimeManager::EVENT_TIMEFLOW_DAY);
    // Exactly one: the reset must neither lose the window's handler nor leave it registered twice.
    EXPECT_EQ(Sent(PayPanel::CM_VIP_INFO), 1);
    // Without player data the client counts as logged out, and the day event must then send
    // nothing.
    NetData::playerData.reset();
    time->DoEvent(TimeManager::EVENT_TIMEFLOW_DAY);
    EXPECT_EQ(Sent(PayPanel::CM_VIP_INFO), 0);
}

TEST_F(RechargeStateTest, ATabIsNewUntilOpenedOnTheServersDayOfTheMonth) {
    // The key joins the player id and the mode, so players on one device and the single tabs do
    // not share a mark. Marking tab 3 therefore leaves tab 4 new.
    EXPECT_EQ(PayPanel::SeenKey(3), "57_xshd_3");
    EXPECT_TRUE(PayPanel::NewDay(3)) << "an absent key reads as 0";
    PayPanel::MarkSeen(3);
    EXPECT_FALSE(PayPanel::NewDay(3));
    EXPECT_TRUE(PayPanel::NewDay(4));
}

} // namespace
} // namespace Devozaz::test
