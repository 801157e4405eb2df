// The test driver and the headless loop.
#include <gtest/gtest.h>

#include "engine/backend/Headless.h"
#include "engine/backend/TestDriver.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "tests/engine/core/Probe.h"

namespace eng::test {
namespace {

TEST(TestDriver, StepsAndAdvancesAtAFixedDelta) {
    struct Case {
        float delta;
        float seconds;
        int64_t frames;
    };
    // Advance runs enough frames to cover the time: 0.25 s at 0.1 s a frame is 2.5 frames, so 3.
    // Zero seconds still run one frame.
    const Case cases[] = {{1.0f / 60, 0.5f, 30}, {1.0f / 60, 1.0f, 60}, {1.0f / 30, 1.0f, 30}, {0.1f, 0.25f, 3},
                          {1.0f / 60, 0.0f, 1}};
    for (const Case& c : cases) {
        TestDriver driver(c.delta);
        driver.Advance(c.seconds);
        EXPECT_EQ(Time::frameCount(), c.frames) << c.delta << " " << c.seconds;
        driver.Step(2);
        EXPECT_EQ(Time::frameCount(), c.frames + 2);
        // Time follows the fixed delta, not the wall clock.
        EXPECT_NEAR(Time::realtimeSinceStartup(), (c.frames + 2) * c.delta, 1e-4f);
    }
}

TEST(TestDriver, StepUntilStopsWhenTheConditionHolds) {
    TestDriver driver;
    EXPECT_TRUE(driver.StepUntil([] { return Time::frameCount() == 7; }));
    EXPECT_EQ(Time::frameCount(), 7);
    // The condition does not hold in any frame, so all 10 are used: 7 + 10 = 17.
    EXPECT_FALSE(driver.StepUntil([] { return false; }, 10));
    EXPECT_EQ(Time::frameCount(), 17);
}

TEST(TestDriver, EachDriverStartsAFreshWorldAndEndsItsOwn) {
    // Declared outside the block because the probe still writes to it while the driver's
    // destructor takes the world down.
    Journal j;
    {
        TestDriver driver;
        GameObject::Create("left")->AddComponent<Probe>("P", &j);
        driver.Step(3);
    }
    EXPECT_EQ(j.back(), "P.OnDestroy");
    TestDriver driver;
    EXPECT_FALSE(driver.Find("left"));
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(World::Current().ObjectCount(), 0u);
}

// Asks to quit in its fifth update and counts the quit callbacks that follow.
class Quitter : public Component {
public:
    int updates = 0;
    int quitCalls = 0;

protected:
    void Update() override {
        if (++updates == 5)
            Headless::Quit();
    }
    void OnApplicationQuit() override { ++quitCalls; }
};

TEST(Headless, RunsUntilQuitOrStopOrTheFrameLimit) {
    TestDriver driver; // only for the fresh world
    Headless::Options fast;
    fast.realTime = false;
    fast.targetFrameRate = 30;
    EXPECT_EQ(Headless::Run(4, nullptr, fast), 4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 4.0f / 30, 1e-5f);
    // A frame limit of 0 means no limit. The frame count goes on from the first run's 4, so
    // stopping at 10 leaves 6.
    EXPECT_EQ(Headless::Run(0, [] { return Time::frameCount() >= 10; }, fast), 6);
    auto* q = GameObject::Create("q")->AddComponent<Quitter>();
    // Quit ends the loop well before 100 frames, and the frame that asked for it is still counted.
    EXPECT_EQ(Headless::Run(100, nullptr, fast), 5);
    EXPECT_EQ(q->quitCalls, 1);
}

// The frame's own clock read is skipped unless its work time is recorded: recording still gives one
// value per frame, and none once it stops.
TEST(Headless, FrameTimesHoldOneValuePerFrameWhileRecording) {
    TestDriver driver;
    // The two frames before and the two after recording add no value, which is why 7 frames give 3
    // values.
    driver.Step(2);
    FrameTimes::Start();
    driver.Step(3);
    FrameTimes::Stop();
    driver.Step(2);
    ASSERT_EQ(FrameTimes::Values().size(), 3u);
    for (float ms : FrameTimes::Values())
        EXPECT_GE(ms, 0.0f);
    EXPECT_FALSE(FrameTimes::Recording());
    EXPECT_EQ(Time::frameCount(), 7);
}

} // namespace
} // namespace eng::test
