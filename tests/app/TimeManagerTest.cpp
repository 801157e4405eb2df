/*
 * Runs the TimeManager through simulated frames and checks its clock, its ticks and its time
 * texts. The fixture starts the application, then subscribes a TickLog to the second, minute, hour
 * and day events. A test usually sets the clock with EnterWorld, moves time through the driver and
 * compares the recorded lines, whose order matters as much as their number. Ticks need both
 * NetData::Connected and NetData::playerData, so EnterWorld sets them before it calls InitTime.
 * The plain TEST cases need no fixture, because they call static conversions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "src/app/TimeManager.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DisconnectBox.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

using namespace std::chrono;

// Milliseconds since 1970 of a day at a second of that day.
int64_t At(year_month_day day, int32_t secondOfDay) {
    // sys_days counts from the UTC epoch, so no local time zone enters and secondOfDay is a second
    // of the UTC day. The seconds are widened to 64 bits before the multiplication.
    return duration_cast<milliseconds>(sys_days(day).time_since_epoch()).count() + int64_t(secondOfDay) * 1000;
}

constexpr year_month_day Day = 2024y / March / 10;

// Records every tick with the second it was raised for.
struct TickLog {
    TimeManager* tm = nullptr;
    std::vector<std::string> lines;
    // Reads onlineTime while the handler runs, so a line shows the clock as it stood at that tick
    // and not where the pass ended. That is how "S86400" can be logged although the clock reads 2
    // afterwards.
    void Second(const eng::Objs& o) {
        EXPECT_EQ(std::any_cast<int>(o.at(0)), 1);
        lines.push_back("S" + std::to_string(tm->onlineTime));
    }
    void Minute(const eng::Objs& o) {
        EXPECT_TRUE(o.empty());
        lines.push_back("M");
    }
    void Hour(const eng::Objs&) { lines.push_back("H"); }
    void DayTick(const eng::Objs&) { lines.push_back("D"); }
    // Compares whole lines, which suits "M", "H" and "D". Second ticks carry their number, so
    // Seconds() counts them by their first letter instead.
    size_t Count(const std::string& what) const { return std::count(lines.begin(), lines.end(), what); }
    size_t Seconds() const {
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l[0] == 'S'; });
    }
};

class TimeManagerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        MakeRoot();
        driver.Step(2); // start-up has run
        tm = TimeManager::instance();
        ASSERT_NE(tm, nullptr);
        // Must be set before the first event arrives, because TickLog::Second reads the clock
        // through this pointer.
        log.tm = tm;
        tm->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(&log, &TickLog::Second));
        tm->AddEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, eng::Handler(&log, &TickLog::Minute));
        tm->AddEvent(TimeManager::EVENT_TIMEFLOW_HOUR, eng::Handler(&log, &TickLog::Hour));
        tm->AddEvent(TimeManager::EVENT_TIMEFLOW_DAY, eng::Handler(&log, &TickLog::DayTick));
    }
    // In the world, with the server clock at secondOfDay of Day (the login reply's 3 s taken off).
    void EnterWorld(int32_t secondOfDay) {
        // Both the flag and the player data are needed for ticks; NoTicksOutsideTheWorld takes
        // them away one at a time.
        NetData::Connected = true;
        NetData::playerData = std::make_shared<PlayerData>();
        // The added 3000 ms cancels the three seconds InitTime takes off, so the clock starts
        // exactly at secondOfDay. The ASSERT below leaves only this helper when it fails; the
        // calling test goes on.
        tm->InitTime(At(Day, secondOfDay) + 3000);
        ASSERT_EQ(tm->onlineTime, secondOfDay);
    }
    TimeManager* tm = nullptr;
    TickLog log;
};

TEST_F(TimeManagerTest, InitTimeTakesThreeSecondsOffTheServerTime) {
    NetData::Connected = true;
    NetData::playerData = std::make_shared<PlayerData>();
    tm->InitTime(At(Day, 100) + 3000);
    EXPECT_EQ(tm->loginServerTime, DateTime(milliseconds(At(Day, 100))));
    // The moment of login is kept twice: cut to whole seconds in loginGameTime and with its
    // fraction in saveTime.
    EXPECT_EQ(tm->loginGameTime, static_cast<int32_t>(eng::Time::realtimeSinceStartup()));
    EXPECT_EQ(tm->onlineTime, 100);
    EXPECT_FLOAT_EQ(tm->saveTime, eng::Time::realtimeSinceStartup());
}

// Refused values must change nothing, so the test first sets a valid clock and a valid gap and
// compares against them after every round.
TEST_F(TimeManagerTest, ServerClocksOutOfRangeAreLoggedAndLeaveTheClockAsItWas) {
    EnterWorld(100);
    const DateTime entered = tm->loginServerTime;
    TimeManager::SetGapTime(TimeManager::GetEpoch() + 60);
    const int32_t gap = TimeManager::gapTimeWithServer;
    struct Case {
        const char* what;
        int64_t milliseconds; // the enter-world clock
        int32_t seconds;      // the login reply's server time
    };
    // The first two clocks lie so near the 64-bit minimum that taking 3000 ms off would overflow.
    // The "past 2038" clock is 2147483648 s; less three seconds it would fit 32 bits again, so its
    // refusal shows that the range is tested on the value as given. The second column holds
    // negative seconds for the two gap setters.
    const Case cases[] = {
        {"64-bit minimum", std::numeric_limits<int64_t>::min(), std::numeric_limits<int32_t>::min()},
        {"near the 64-bit minimum", std::numeric_limits<int64_t>::min() + 1000, -1},
        {"64-bit maximum", std::numeric_limits<int64_t>::max(), std::numeric_limits<int32_t>::min() + 1},
        {"past 2038", (int64_t{std::numeric_limits<int32_t>::max()} + 1) * 1000, -86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture lines;
        tm->InitTime(c.milliseconds);
        TimeManager::SetGapTime(c.seconds);
        TimeManager::SetGapTimeNotJump(c.seconds);
        EXPECT_EQ(tm->loginServerTime, entered);
        EXPECT_EQ(tm->onlineTime, 100);
        EXPECT_EQ(TimeManager::gapTimeWithServer, gap);
        // One line for each of the three calls above: InitTime, SetGapTime and SetGapTimeNotJump.
        EXPECT_EQ(lines.Count("out of range, ignored"), 3u);
    }
    // The largest time taken, with the device clock moving on, still reads as a 32-bit second.
    TimeManager::SetGapTime(std::numeric_limits<int32_t>::max());
    // Raising the gap by 10 has the same effect as ten seconds passing on the device. The sum
    // would be 2147483657, too large for 32 bits, and GetEpochSyn holds it at 2147483647 instead
    // of wrapping to a negative time.
    TimeManager::gapTimeWithServer += 10;
    EXPECT_EQ(TimeManager::GetEpochSyn(), std::numeric_limits<int32_t>::max());
}

TEST_F(TimeManagerTest, MidnightCaughtUpInOnePass) {
    EnterWorld(86398);
    // The next frame sees four seconds pass at once, 86398 to 86402, and has to raise a tick for
    // each of them.
    driver.SetRealTimeGap(4);
    driver.Step();
    // At 86400 the second comes first, then minute, hour and day. The count runs on past midnight
    // to 86402 within the pass, and the clock is folded back to 86402 - 86400 = 2 by its end.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"S86399", "S86400", "M", "H", "D", "S86401", "S86402"}));
    EXPECT_EQ(tm->onlineTime, 2);
}

TEST_F(TimeManagerTest, WholeHourWithoutMidnight) {
    EnterWorld(3599);
    // Just over one second, so exactly one tick is due. 3600 is a whole minute and a whole hour
    // but not a whole day, so "D" must be absent.
    driver.Advance(1.05f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"S3600", "M", "H"}));
    EXPECT_EQ(tm->onlineTime, 3600);
}

TEST_F(TimeManagerTest, WholeMinuteOnly) {
    // 7260 is 121 × 60 but no multiple of 3600, so the minute is raised without the hour.
    EnterWorld(7259);
    driver.Advance(1.05f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"S7260", "M"}));
}

TEST_F(TimeManagerTest, TicksAdvanceAtMostOncePerRealSecond) {
    EnterWorld(500);
    // One frame of 0.7 s is too short for a tick. Two frames make 1.4 s, which can cross one or
    // two whole seconds depending on where in a second the login fell, so the expected count comes
    // from nowTime() and not from a fixed number.
    driver.SetFrameDelta(0.7f);
    driver.Step();
    EXPECT_TRUE(log.lines.empty());
    driver.Step();
    EXPECT_EQ(log.Seconds(), static_cast<size_t>(tm->nowTime() - 500));
    EXPECT_GE(log.Seconds(), 1u);
    EXPECT_EQ(tm->onlineTime, tm->nowTime());
}

TEST_F(TimeManagerTest, NoTicksOutsideTheWorld) {
    EnterWorld(10);
    NetData::playerData.reset();
    driver.Advance(3);
    EXPECT_TRUE(log.lines.empty());
    // The player data is put back first, so that the second half tests the lost connection alone.
    NetData::playerData = std::make_shared<PlayerData>();
    NetData::Connected = false;
    driver.Advance(3);
    EXPECT_TRUE(log.lines.empty());
}

struct GapCase {
    float gap;
    bool disconnects;
};

TEST_F(TimeManagerTest, AStallOfMoreThanThreeHundredSecondsDisconnects) {
    // The limit itself still catches up: 1000 to 1300 gives 300 second ticks and five minutes, at
    // 1020, 1080, 1140, 1200 and 1260. One second more disconnects instead, and not a single tick
    // is raised.
    for (const GapCase c : {GapCase{300.0f, false}, GapCase{301.0f, true}}) {
        SCOPED_TRACE(c.gap);
        log.lines.clear();
        NetWorkManager* net = NetWorkManager::instance();
        // The disconnect log is not emptied between the rounds, so its growth is checked and not
        // its size.
        const size_t before = net->DisConnectLog().size();
        EnterWorld(1000);
        driver.SetRealTimeGap(c.gap);
        driver.Step();
        if (c.disconnects) {
            ASSERT_EQ(net->DisConnectLog().size(), before + 1);
            EXPECT_EQ(net->DisConnectLog().back(), 3);
            EXPECT_FALSE(NetData::Connected);
            EXPECT_TRUE(log.lines.empty());
        } else {
            EXPECT_EQ(net->DisConnectLog().size(), before);
            EXPECT_EQ(log.Seconds(), 300u);
            EXPECT_EQ(log.Count("M"), 5u);
            EXPECT_EQ(tm->onlineTime, 1300);
        }
    }
}

TEST_F(TimeManagerTest, TimeGapDisconnectShowsTheBoxThatReturnsToLogin) {
    // Installed before the stall, so that the box is there when the disconnect asks for it.
    testsupport::InstallDisconnectBox();
    EnterWorld(1000);
    driver.SetRealTimeGap(400);
    driver.Step();
    ASSERT_EQ(testsupport::DisconnectBoxIds(), (std::vector<int32_t>{-20162}));
    ASSERT_TRUE(testsupport::ConfirmDisconnectBox());
    EXPECT_EQ(GameData::gameNextState, GameState::Login);
}

TEST_F(TimeManagerTest, GetTimeHHMMSS) {
    // The device clock is set to a known moment, because the gap is server time minus device time
    // and comes out as exactly 50 below.
    eng::WallClock::SetMs(At(Day, 0));
    TimeManager::SetGapTime(TimeManager::GetEpoch() + 50);
    EXPECT_EQ(TimeManager::gapTimeWithServer, 50);
    // GetTimeHHMMSS takes an absolute time and shows its distance from the synchronised clock, so
    // the cases are offsets from this value.
    const int32_t now = TimeManager::GetEpochSyn();
    // 90061 s is 25 h, 1 min and 1 s: hours are not folded at 24. For a past time the parts are
    // split with their sign: -303 s is 0 h, -5 min and -3 s, and each non-zero part shows its own
    // minus.
    EXPECT_EQ(tm->GetTimeHHMMSS(now + 90061), "25:01:01");
    EXPECT_EQ(tm->GetTimeHHMMSS(now - 303), "00:-05:-03");
    EXPECT_EQ(tm->GetTimeHHMMSS(now - 3723), "-01:-02:-03");
    EXPECT_EQ(tm->GetTimeHHMMSS(now), "00:00:00");
    // This gap is kept apart from the one set above and is read back through GetEpochSynNotJump.
    TimeManager::SetGapTimeNotJump(TimeManager::GetEpoch() - 7);
    EXPECT_EQ(TimeManager::GetEpochSynNotJump(), TimeManager::GetEpoch() - 7);
}

TEST(TimeManagerTexts, GetTimeString) {
    // Patterns that are not 8 characters long are read as a date and time counted from 1970: 40
    // days and 5 s after 1 January is 10 February, 00:00:05. In "H'h' m'm'" the quoted letters are
    // printed as they are, and its 9 characters keep it out of the total-hours rule.
    const std::tuple<int32_t, const char*, const char*> cases[] = {
        {90061, "HH:mm:ss", "25:01:01"},
        {90061, "12345678", "25:01:01"}, // any 8-character pattern means total hours
        {59, "HH:mm:ss", "00:00:59"},
        {3661, "HH:mm", "01:01"},
        {3661, "H'h' m'm'", "1h 1m"},
        {86400 * 40 + 5, "yyyy-MM-dd HH:mm:ss", "1970-02-10 00:00:05"},
    };
    for (const auto& [t, pattern, want] : cases) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(TimeManager::GetTimeString(t, pattern), want);
    }
}

TEST_F(TimeManagerTest, DateStringFromNow) {
    EnterWorld(43200);
    const int64_t now = duration_cast<milliseconds>(tm->serverTime().time_since_epoch()).count();
    const int64_t day = 86400000;
    // Texts that show the id they came from and the number filled in.
    SetLanguageTexts({{-40997, "-40997"}, {-40998, "-40998"}, {-40999, "-40999"}, {-41000, "-41000|{0}"},
                      {-41001, "-41001|{0}"}, {-41002, "-41002|{0}"}, {-41003, "-41003|{0}"}});
    // Each limit belongs to the smaller unit: exactly one day reads as 24 under -41001, exactly
    // one hour as 60 under -41002 and exactly one minute as 60 under -41003. Likewise 7 days still
    // shows its number, while one millisecond more moves on to -40999.
    const std::pair<int64_t, std::string> cases[] = {
        {7 * day, "-41000|7"},
        {7 * day + 1, "-40999"},
        {15 * day, "-40998"},
        {31 * day, "-40997"},
        {60 * day, "-40997"},
        {2 * day + 5000, "-41000|2"},
        {day, "-41001|24"},
        {3600000, "-41002|60"},
        {61000, "-41002|1"},
        {60000, "-41003|60"},
        {0, "-41003|0"},
    };
    for (const auto& [ago, want] : cases) {
        SCOPED_TRACE(ago);
        EXPECT_EQ(tm->DateStringFromNow(now - ago), want);
    }
    // Beyond 60 days: the date itself.
    EXPECT_EQ(tm->DateStringFromNow(At(2024y / January / 5, 0)), "01/05/2024");
}

TEST_F(TimeManagerTest, GetNearTime) {
    const std::vector<int32_t> begin{36000, 64800};
    const std::vector<int32_t> end{39600, 68400};
    // Inside a window the result is its index and the seconds left: at 37000 that is 39600 - 37000
    // = 2600. Outside, it is -1 and the start of the next window as a second of the day, not a
    // distance: 50000 gives 64800, and 70000, after the last window, goes round to 36000. A
    // window's first second already belongs to it.
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {
        {37000, 0, 2600}, {50000, -1, 64800}, {65000, 1, 3400}, {70000, -1, 36000}, {36000, 0, 3600},
    };
    for (const auto& [at, index, value] : cases) {
        SCOPED_TRACE(at);
        EnterWorld(at);
        auto r = tm->GetNearTime(begin, end);
        EXPECT_EQ(r[0], index);
        EXPECT_EQ(r[1], value);
    }
    // With no windows there is no next start either, so the second value is 0.
    EXPECT_EQ(tm->GetNearTime({}, {}), (std::array<int32_t, 2>{-1, 0}));
}

TEST(TimeManagerTexts, ListToString) {
    EXPECT_EQ(TimeManager::ListToString({"a", "b", "c"}), "a+b+c");
    EXPECT_EQ(TimeManager::ListToString({"a"}), "a");
    EXPECT_EQ(TimeManager::ListToString({}), "");
}

TEST(TimeManagerTexts, ClockSecondsReadsHoursAndMinutesOrNothing) {
    // Two numeric fields are required, and blanks around the text are accepted: " 12:30 " is 12 ×
    // 3600 + 30 × 60 = 45000. Bad text gives nullopt and not 0, because 0 is a real time,
    // midnight.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"20:00", 72000}, {"0:05", 300}, {" 12:30 ", 45000}, {"12", std::nullopt},
        {"12:", std::nullopt}, {"a:30", std::nullopt}, {"1:2:3", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(TimeManager::ClockSeconds(text), seconds) << text;
}

} // namespace
} // namespace Devozaz::test
