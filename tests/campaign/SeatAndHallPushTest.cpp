// The pushes the hero-seat and hall-of-fame holders keep: the time sync, the seat list and the
// hall of fame, broken bodies, and the same pushes over a reconnected connection without a new
// registration.
#include "tests/campaign/PushFixture.h"

#include <gtest/gtest-spi.h>

#include "src/app/TimeManager.h"

namespace Devozaz::test {
namespace {

using namespace std::chrono_literals;

// Delivers hand-built bodies of messages 29013, 29010 and 28631 to the handlers that
// UserDataManager registers, then reads the result back from the holders that singleton owns. The
// first four tests put a frame straight in with Deliver, while the last two use a loopback server
// and step the driver until the expected state appears. The holders outlive a single test, so
// SetUp empties the seats and the hall before it registers the handlers. Each push carries a
// complete list, which is why the tests look for replacement rather than addition.
class SeatAndHallPushTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        holders = &UserDataManager::Instance();
        holders->mBoilingDataManager->mBoilingWineDataList.clear();
        holders->mCelebrithDataManager->mCelebrithList.clear();
        holders->mCelebrithDataManager->tDailyCeleNum = 0;
        // This is the only registration in a test, and the reconnect test later counts on finding
        // exactly one handler for each id.
        holders->InitNetwork();
    }

    std::vector<BoilingWineData>& Seats() { return holders->mBoilingDataManager->mBoilingWineDataList; }
    CelebrithDataManager& Hall() { return *holders->mCelebrithDataManager; }

    // Writes a count byte, then per seat a byte for the seat id and two ints for the hero template
    // and the time. One seat {1, 10002, 900} therefore takes 1 + 1 + 4 + 4 = 10 bytes. The count
    // is cast to a byte, so a list must stay below 256 seats.
    static Body Seat(std::initializer_list<std::array<int32_t, 3>> seats) {
        Body b(29010);
        b.Byte(static_cast<uint8_t>(seats.size()));
        for (const auto& s : seats)
            b.Byte(static_cast<uint8_t>(s[0])).Int(s[1]).Int(s[2]);
        return b;
    }

    // One hall entry: id, player, name, server, the eight counters and both goods lists.
    static void Entry(Body& b, int64_t id, const std::string& name, std::vector<int32_t> now, std::vector<int32_t> next) {
        b.Long(id).Int(500).Str(name).Int(3);
        // The values differ so that a field read out of order shows up: 11 has to land in likeNum
        // and 16 in dailyCelebrithNum.
        for (int32_t v : {11, 12, 13, 14, 15, 16})
            b.Int(v);
        // Each goods list carries its own length, so {4, 5} is written as 2, 4, 5 and an empty
        // list as a single 0.
        b.Int(static_cast<int32_t>(now.size()));
        for (int32_t v : now)
            b.Int(v);
        b.Int(static_cast<int32_t>(next.size()));
        for (int32_t v : next)
            b.Int(v);
    }

    UserDataManager* holders = nullptr;
};

TEST_F(SeatAndHallPushTest, TheTimeSyncMovesBothClocksAndTheOpenDay) {
    const int32_t now = TimeManager::GetEpoch();
    // The two clocks are moved in opposite directions, so swapping them would miss by 1500
    // seconds. The tolerance of 2 below covers seconds that pass between the delivery and the
    // reading.
    Deliver(29013, Body(29013).Int(now + 1000).Int(now - 500).Int(42));
    EXPECT_NEAR(TimeManager::GetEpochSyn(), now + 1000, 2);
    EXPECT_NEAR(TimeManager::GetEpochSynNotJump(), now - 500, 2);
    EXPECT_EQ(holders->mServerDataManager->tOpenDay, 42);
    EXPECT_EQ(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::BoilingStateChanged)), 0u);
}

TEST_F(SeatAndHallPushTest, TheSeatListReplacesTheSeats) {
    const int32_t changed = static_cast<int32_t>(UIManager::MessageInfo::BoilingStateChanged);
    Deliver(29010, Seat({{1, 10002, 900}, {2, 0, 0}, {1, 10004, 950}}));
    ASSERT_EQ(Seats().size(), 2u) << "a repeated seat keeps one entry";
    EXPECT_EQ(Seats()[0].seatId, 1);
    EXPECT_EQ(Seats()[0].heroTemplateId, 10004) << "with its last values, at its first place";
    EXPECT_EQ(Seats()[0].time, 950);
    EXPECT_EQ(Seats()[1].seatId, 2);
    // The event is raised once per push, not once per seat row.
    EXPECT_EQ(CountEvent(changed), 1u);
    Deliver(29010, Seat({{3, 1, 2}}));
    ASSERT_EQ(Seats().size(), 1u);
    EXPECT_EQ(Seats()[0].seatId, 3);
    // A count of 0 is a valid list: it empties the seats and still raises the event, which makes
    // three in all.
    Deliver(29010, Seat({}));
    EXPECT_TRUE(Seats().empty());
    EXPECT_EQ(CountEvent(changed), 3u);
}

TEST_F(SeatAndHallPushTest, TheHallOfFameReplacesTheHall) {
    Body b(28631);
    b.Int(2);
    // The id needs more than 32 bits; cut to an int it would read back as 7.
    Entry(b, 0x1'0000'0007LL, "Cao", {4, 5}, {6});
    Entry(b, 8, "Liu", {}, {});
    b.Int(3);
    Deliver(28631, std::move(b));
    ASSERT_EQ(Hall().mCelebrithList.size(), 2u);
    const Celebrith& first = Hall().mCelebrithList[0];
    EXPECT_EQ(first.id, 0x1'0000'0007LL);
    EXPECT_EQ(first.userId, 500);
    EXPECT_EQ(first.name, "Cao");
    EXPECT_EQ(first.serverId, 3);
    EXPECT_EQ(first.likeNum, 11);
    EXPECT_EQ(first.dailyCelebrithNum, 16);
    EXPECT_EQ(first.mNowGoods, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(first.mNextGoods, std::vector<int32_t>{6});
    EXPECT_TRUE(Hall().mCelebrithList[1].mNowGoods.empty());
    EXPECT_EQ(Hall().tDailyCeleNum, 3) << "the day's worships come last";
    // A negative count is read as no entries, and the number after it is still taken: 0 gives 7
    // and -1 gives 8, so each pass proves its own push was read.
    for (int32_t n : {0, -1}) {
        Deliver(28631, Body(28631).Int(n).Int(7 - n));
        EXPECT_TRUE(Hall().mCelebrithList.empty()) << n;
        EXPECT_EQ(Hall().tDailyCeleNum, 7 - n) << n;
    }
}

// A body that breaks its layout is logged and leaves what the holder had.
TEST_F(SeatAndHallPushTest, BrokenBodiesLeaveTheLastState) {
    Deliver(29010, Seat({{1, 10002, 900}}));
    Deliver(28631, [] {
        Body b(28631);
        b.Int(1);
        Entry(b, 1, "Cao", {}, {});
        return b.Int(2);
    }());
    struct Case {
        const char* name;
        int16_t id;
        Body body;
    };
    // Each body announces more than it holds. The first carries one complete seat out of five, so
    // hero 10002 surviving shows that a partly read list is not applied either.
    Case cases[] = {
        {"more seats than the body holds", 29010, Body(29010).Byte(5).Byte(1).Int(1).Int(1)},
        {"more entries than the body holds", 28631, Body(28631).Int(1000000).Int(0)},
        {"more goods than the entry holds", 28631, [] {
             Body b(28631);
             b.Int(1).Long(1).Int(500).Str("x").Int(3);
             for (int i = 0; i < 6; ++i)
                 b.Int(0);
             return b.Int(1000).Int(0);
         }()},
    };
    // SetUp does not reset the open day, so the test compares with the value found here instead of
    // a fixed one.
    const int32_t openDay = holders->mServerDataManager->tOpenDay;
    for (Case& c : cases) {
        // Clearing the log ties the message found below to this case and not to an earlier one
        // with the same id.
        engineLog.Clear();
        Deliver(c.id, std::move(c.body));
        EXPECT_TRUE(engineLog.Contains("message " + std::to_string(c.id))) << c.name;
        ASSERT_EQ(Seats().size(), 1u) << c.name;
        EXPECT_EQ(Seats()[0].heroTemplateId, 10002) << c.name;
        ASSERT_EQ(Hall().mCelebrithList.size(), 1u) << c.name;
        EXPECT_EQ(Hall().tDailyCeleNum, 2) << c.name;
        EXPECT_EQ(holders->mServerDataManager->tOpenDay, openDay) << c.name;
    }
}

// Over a real connection, dropped and made again: the pushes reach the holders registered once.
TEST_F(SeatAndHallPushTest, PushesArriveAfterAReconnect) {
    testsupport::LoopbackGame game;
    std::string error;
    // The round's number is sent as open day, hero and daily count, so values left from round 1
    // cannot satisfy round 2.
    for (int connection = 1; connection <= 2; ++connection) {
        ASSERT_TRUE(game.Connect(&error)) << error;
        const int32_t now = TimeManager::GetEpoch();
        game.Server().Push({Written(Body(29013).Int(now).Int(now).Int(connection)), Written(Seat({{1, connection, 0}})),
                            Written(Body(28631).Int(0).Int(connection))});
        // The hall push is written last, so once its count shows, the time and seat pushes before
        // it have been handled too.
        ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return Hall().tDailyCeleNum == connection; }, game.Wait))
            << connection;
        EXPECT_EQ(holders->mServerDataManager->tOpenDay, connection);
        ASSERT_EQ(Seats().size(), 1u);
        EXPECT_EQ(Seats()[0].heroTemplateId, connection);
        net->DisConnect(NetWorkManager::DisConnectSilent);
    }
    for (int32_t id : {29010, 29013, 28631})
        EXPECT_EQ(net->SavedHandlers(id)->size(), 1u) << id;
}

// A frame put into the queue beside a live connection's receive thread could take a slot the
// thread has reserved: the fixture refuses that and the frame changes nothing, while the same
// push written by the server arrives.
TEST_F(SeatAndHallPushTest, ALiveConnectionTakesItsPushesFromTheServerOnly) {
    testsupport::LoopbackGame game;
    std::string error;
    ASSERT_TRUE(game.Connect(&error)) << error;
    // The macro passes only if the statement produces exactly one non-fatal failure containing
    // this text. Hero 7 here and hero 8 below tell the refused frame from the one that arrived.
    EXPECT_NONFATAL_FAILURE(Deliver(29010, Seat({{1, 7, 0}})), "with a live connection");
    EXPECT_TRUE(Seats().empty());
    game.Server().Push({Written(Seat({{1, 8, 0}}))});
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return !Seats().empty(); }, game.Wait));
    EXPECT_EQ(Seats()[0].heroTemplateId, 8);
    net->DisConnect(NetWorkManager::DisConnectSilent);
}

} // namespace
} // namespace Devozaz::test
