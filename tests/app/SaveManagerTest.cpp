/*
 * Covers the typed key-value store behind SaveManager and the once-a-day analytics event built on
 * it. Values go through the current eng::Settings store, which a test can empty, replace or reopen
 * from a file. The day tests first set the server date through TimeManager, because
 * AnalyticsDayEvent compares that day with the one saved under the event's name.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "tests/app/AppFixture.h"

namespace Devozaz::test {
namespace {

using namespace std::chrono;
using SaveManagerTest = AppTest;

// A missing key and a key of another kind give the same empty value, so a caller can't tell them
// apart by loading: 0, 0.0 or an empty string.
TEST_F(SaveManagerTest, ValuesRoundTripAndMissingKeysReadEmpty) {
    SaveManager::Save("i", int32_t{-7});
    SaveManager::Save("f", 1.5f);
    SaveManager::Save("s", "text");
    SaveManager::Save("b", true);
    SaveManager::Save("u", std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(SaveManager::LoadInt("i"), -7);
    EXPECT_FLOAT_EQ(SaveManager::LoadFloat("f"), 1.5f);
    EXPECT_EQ(SaveManager::LoadString("s"), "text");
    EXPECT_EQ(SaveManager::LoadInt("b"), 1);
    EXPECT_EQ(SaveManager::LoadInt("u"), -1); // the same 32 bits
    EXPECT_EQ(SaveManager::LoadInt("missing"), 0);
    EXPECT_FLOAT_EQ(SaveManager::LoadFloat("missing"), 0.0f);
    EXPECT_EQ(SaveManager::LoadString("missing"), "");
    // Another kind than the one read reads as the empty value.
    EXPECT_EQ(SaveManager::LoadInt("s"), 0);
    EXPECT_EQ(SaveManager::LoadString("i"), "");
}

TEST_F(SaveManagerTest, LoadBoolIsTrueOnlyForOne) {
    const std::pair<std::optional<int32_t>, bool> cases[] = {
        {std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& [stored, want] : cases) {
        SCOPED_TRACE(stored ? std::to_string(*stored) : "missing");
        // Emptied for each case so that a number stored by one case can't be read by another.
        eng::Settings::Current().DeleteAll();
        if (stored) SaveManager::Save("auto_7", *stored);
        EXPECT_EQ(SaveManager::LoadBool("auto_7"), want);
    }
    SaveManager::Save("flag", false);
    EXPECT_FALSE(SaveManager::LoadBool("flag"));
}

// The value is text, yet the int and float checks also say true: a true answer doesn't promise
// that the matching load finds a value of its kind.
TEST_F(SaveManagerTest, ContainTellsOnlyWhetherTheKeyExists) {
    SaveManager::Save("type", "1.9.0");
    EXPECT_TRUE(SaveManager::ContainInt("type"));
    EXPECT_TRUE(SaveManager::ContainFloat("type"));
    EXPECT_TRUE(SaveManager::ContainString("type"));
    EXPECT_FALSE(SaveManager::ContainInt("isInit"));
}

TEST_F(SaveManagerTest, SettingsPersistAcrossRuns) {
    const auto file = dir / "data" / "settings.db";
    eng::Settings::OpenCurrent(file);
    SaveManager::Save("SaveQuality", int32_t{1});
    // Replaces the file's store between the two opens, so the value read back has to come from
    // disk.
    eng::Settings::SetCurrent(eng::Settings::InMemory());
    eng::Settings::OpenCurrent(file);
    EXPECT_EQ(SaveManager::LoadInt("SaveQuality"), 1);
}

class DayEventTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        MakeRoot();
        tm = TimeManager::instance();
        ASSERT_NE(tm, nullptr);
    }
    // Sets the server clock to midnight UTC of the date plus 36,003,000 ms, which is ten hours and
    // three seconds.
    void ServerDate(year_month_day d) {
        tm->InitTime(duration_cast<milliseconds>(sys_days(d).time_since_epoch()).count() + 3000 + 36000000);
    }
    size_t Sent(const char* name) const { return eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, name); }
    TimeManager* tm = nullptr;
};

TEST_F(DayEventTest, OncePerServerDay) {
    ServerDate(2023y / February / 10);
    SaveManager::AnalyticsDayEvent("arena");
    SaveManager::AnalyticsDayEvent("arena");
    EXPECT_EQ(Sent("arena"), 1u);
    // The day is kept as text, counted from 1 January: 31 + 10 = 41 for 10 February.
    EXPECT_EQ(SaveManager::LoadString("arena"), "41");

    ServerDate(2023y / February / 11);
    SaveManager::AnalyticsDayEvent("arena");
    EXPECT_EQ(Sent("arena"), 2u);

    SaveManager::AnalyticsDayEvent("chat"); // each name keeps its own day
    EXPECT_EQ(Sent("chat"), 1u);

    // The same day of the year a year later, with no report in between: nothing is sent.
    ServerDate(2024y / February / 11);
    // 11 February is day 42 in both years and the stored text holds no year, so the days look
    // equal and the count stays at 2.
    SaveManager::AnalyticsDayEvent("arena");
    EXPECT_EQ(Sent("arena"), 2u);
}

// DayOfYear starts at 1, not 0, so the last day is 366 in a leap year and 365 otherwise.
TEST_F(DayEventTest, LeapYearsCountTheirExtraDay) {
    EXPECT_EQ(TimeManager::DayOfYear(DateTime(sys_days(2024y / December / 31).time_since_epoch())), 366);
    EXPECT_EQ(TimeManager::DayOfYear(DateTime(sys_days(2023y / December / 31).time_since_epoch())), 365);
    EXPECT_EQ(TimeManager::DayOfYear(DateTime(sys_days(2024y / January / 1).time_since_epoch())), 1);
}

} // namespace
} // namespace Devozaz::test
