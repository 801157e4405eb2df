// The frame clock and the wall clock.
#include <gtest/gtest.h>

#include "engine/backend/TestDriver.h"
#include "engine/time/Time.h"
#include "tests/engine/core/Probe.h"

namespace eng::test {
namespace {

// Checks the clocks that TestDriver moves: scaled time, unscaled time, time since startup and the
// wall clock. Each step adds 1/60 s of real time, and only the scaled clock multiplies it by the
// time scale. A gap set on the driver enters the next step, reaching the real-time clocks in full
// but the frame delta only up to its maximum.
TEST(Time, ScaledAndUnscaledClocks) {
    struct Case {
        float scale;
        int frames;
        float time, unscaled;
    };
    const Case cases[] = {{1, 60, 1.0f, 1.0f}, {5, 60, 5.0f, 1.0f}, {0, 60, 0, 1.0f}, {0.5f, 30, 0.25f, 0.5f}};
    for (const Case& c : cases) {
        TestDriver driver;
        Time::SetTimeScale(c.scale);
        driver.Step(c.frames);
        EXPECT_NEAR(Time::time(), c.time, 1e-4f) << c.scale;
        EXPECT_NEAR(Time::unscaledTime(), c.unscaled, 1e-4f) << c.scale;
        EXPECT_NEAR(Time::realtimeSinceStartup(), c.unscaled, 1e-4f) << c.scale;
        EXPECT_NEAR(Time::deltaTime(), c.scale / 60, 1e-6f) << c.scale;
        EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-6f) << c.scale;
        EXPECT_EQ(Time::frameCount(), c.frames);
    }
}

TEST(Time, NegativeScaleIsZero) {
    TestDriver driver;
    // Time never runs backwards: a negative scale is stored as 0, not as its absolute value.
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0);
}

class PauseProbe : public Probe {
public:
    using Probe::Probe;
    // Stays at -1 if no resume callback arrives, which the test's check near 1.0 would catch.
    float realtimeAtResume = -1;

protected:
    void OnApplicationPause(bool paused) override {
        Probe::OnApplicationPause(paused);
        if (!paused)
            realtimeAtResume = Time::realtimeSinceStartup();
    }
};

TEST(Time, SuspendedApplicationJumpsRealTimeOnly) {
    Journal j;
    TestDriver driver;
    auto* p = GameObject::Create("go")->AddComponent<PauseProbe>("P", &j);
    driver.Step(60);
    j.clear();
    // Takes effect in the next step only, as the normal delta of the step after it shows.
    driver.SetRealTimeGap(301);
    driver.Step();
    EXPECT_EQ(j, (Journal{"P.Pause", "P.Resume", "P.Update", "P.LateUpdate"}));
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 1.0 + 301 + 1.0 / 60, 1e-6);
    // The frame itself is clamped, so animations and scaled waits do not jump.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    // One second of normal frames plus one clamped frame of 1/3 s, not the 301 s that went by.
    EXPECT_NEAR(Time::time(), 1.0f + 1.0f / 3, 1e-4f);
    // The resume callback still reads the time from before the gap; the clock jumps after it.
    EXPECT_NEAR(p->realtimeAtResume, 1.0f, 1e-4f);
    driver.Step();
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-6f);
}

TEST(WallClock, FixedClockMovesWithRealTime) {
    TestDriver driver;
    WallClock::SetMs(1'700'000'000'000);
    EXPECT_EQ(WallClock::NowMs(), 1'700'000'000'000);
    driver.Advance(2);
    EXPECT_NEAR(static_cast<double>(WallClock::NowMs()), 1'700'000'002'000.0, 1);
    driver.SetRealTimeGap(100);
    driver.Step();
    // 2 s advanced, 100 s of gap and one frame of about 16.7 ms add up to 102,017 ms, with 1 ms
    // allowed for rounding.
    EXPECT_NEAR(static_cast<double>(WallClock::NowMs()), 1'700'000'102'017.0, 1);
    // Hands the wall clock back to the system time, which the comparison below confirms.
    WallClock::Reset();
    auto now = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(WallClock::Now() - now), std::chrono::seconds(5));
}

} // namespace
} // namespace eng::test
