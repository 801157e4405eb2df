// Invoke, InvokeRepeating and CancelInvoke on the scaled clock.
#include <gtest/gtest.h>

#include "engine/backend/TestDriver.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "tests/engine/core/Probe.h"

namespace eng::test {
namespace {

// Checks in which frame named timers run, and how cancelling, destruction, deactivation and errors
// affect them. Each test registers callbacks on a Host, moves the scaled clock with a TestDriver
// and compares counters or frame numbers. A timer runs in the first frame whose time has reached
// its due time, and a repeating one runs once for each period that has passed.
struct InvokeCase {
    const char* name;
    float delay, rate; // rate 0: a single Invoke
    float timeScale;
    int frames;
    std::vector<int64_t> firedAt; // frames in which the call ran
};

class Invokes : public ::testing::TestWithParam<InvokeCase> {};

TEST_P(Invokes, FireOnTheScaledClock) {
    const InvokeCase& c = GetParam();
    TestDriver driver; // 1/60 s per frame
    Time::SetTimeScale(c.timeScale);
    auto* host = GameObject::Create("go")->AddComponent<Host>();
    std::vector<int64_t> fired;
    // Records the frame number of every call, so two calls in one frame appear as a repeated
    // number.
    auto fn = [&fired] { fired.push_back(Time::frameCount()); };
    if (c.rate > 0)
        host->InvokeRepeating("t", fn, c.delay, c.rate);
    else
        host->Invoke("t", fn, c.delay);
    driver.Step(c.frames);
    EXPECT_EQ(fired, c.firedAt);
    // A single call is pending until it has run.
    EXPECT_EQ(host->IsInvoking("t"), c.rate > 0 || c.firedAt.empty());
}

// Repeating from 0.1 s every 1/6 s gives frames 6, 16 and 26; the next, 36, lies beyond the 31
// stepped. At scale 5 a frame is 1/12 s, so 0.25 s is three frames, while the call due at 0 waits
// for frame 1. With a period of 0.01 s, the times 0 and 0.01 fall in frame 1, and 0.02 and 0.03 in
// frame 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Invokes,
    ::testing::Values(InvokeCase{"ZeroDelayIsNextFrame", 0, 0, 1, 5, {1}},
                      InvokeCase{"HalfSecond", 0.5f, 0, 1, 40, {30}},
                      InvokeCase{"HalfSecondAtScale5", 0.5f, 0, 5, 40, {6}},
                      InvokeCase{"StandsStillAtScale0", 0.5f, 0, 0, 40, {}},
                      InvokeCase{"RepeatingEveryTenFrames", 0.1f, 1.0f / 6, 1, 31, {6, 16, 26}},
                      InvokeCase{"RepeatingAtScale5", 0, 0.25f, 5, 10, {1, 3, 6, 9}},
                      // Periods shorter than a frame all fire, in the frame they fall in.
                      InvokeCase{"ShorterThanAFrameCatchesUp", 0, 0.01f, 1, 2, {1, 1, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Invoke, CancelByNameOrAll) {
    TestDriver driver;
    auto* host = GameObject::Create("go")->AddComponent<Host>();
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    host->InvokeRepeating("a", [&a] { ++a; }, 0, 0.01f);
    host->InvokeRepeating("b", [&b] { ++b; }, 0, 0.01f);
    other->InvokeRepeating("a", [&c] { ++c; }, 0, 0.01f);
    driver.Step(); // 1/60 s: the calls due at 0 and 0.01 s ran
    // Names belong to a component: the timer "a" of the other host goes on.
    host->CancelInvoke("a");
    EXPECT_FALSE(host->IsInvoking("a"));
    EXPECT_TRUE(host->IsInvoking("b"));
    EXPECT_TRUE(other->IsInvoking("a"));
    driver.Step();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    // Without a name every timer of this host goes, but c still reaches 6, two calls in each of
    // three frames.
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());
    driver.Step();
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 6);
}

TEST(Invoke, DestroyedComponentNeverFires) {
    TestDriver driver;
    auto go = GameObject::Create("go");
    auto* host = go->AddComponent<Host>();
    int fired = 0;
    host->Invoke("t", [&fired] { ++fired; }, 0.1f);
    // Destroyed before the 0.1 s are over, the component takes its pending timer with it.
    GameObject::DestroyImmediate(go);
    driver.Advance(1);
    EXPECT_EQ(fired, 0);
}

TEST(Invoke, KeepsRunningWhileDisabledOrInactive) {
    TestDriver driver;
    auto go = GameObject::Create("go");
    auto* host = go->AddComponent<Host>();
    int fired = 0;
    host->InvokeRepeating("t", [&fired] { ++fired; }, 0, 0.5f);
    host->SetEnabled(false);
    go->SetActive(false);
    // Calls are due at 0, 0.5 and 1.0 s, which makes three within 1.2 s. Unlike routines, timers
    // are not ended by deactivating the object.
    driver.Advance(1.2f);
    EXPECT_EQ(fired, 3);
}

TEST(Invoke, CallbacksMayCancelThemselvesAndAddTimers) {
    TestDriver driver;
    auto* host = GameObject::Create("go")->AddComponent<Host>();
    int self = 0, added = 0;
    // The second call, due at 0.01 s and so still in the first frame, cancels the very timer that
    // is running. The count must stay at 2 through the remaining frames.
    host->InvokeRepeating("self", [&self, host] {
        if (++self == 2)
            host->CancelInvoke("self");
    }, 0, 0.01f);
    // The running callback must stay valid while the list grows, as it reads host and added on
    // each turn. It fires just once in three frames, its next call being due at 1 s, so 20
    // children are expected.
    host->InvokeRepeating("adder", [&added, host] {
        // Many additions move the timer list while this call runs.
        for (int i = 0; i < 20; ++i)
            host->Invoke("child", [&added] { ++added; }, 0);
    }, 0, 1);
    driver.Step(3);
    EXPECT_EQ(self, 2);
    EXPECT_EQ(added, 20);
}

TEST(Invoke, RepeatRateMustBePositive) {
    TestDriver driver;
    auto* host = GameObject::Create("go")->AddComponent<Host>();
    LogCapture log;
    int fired = 0;
    // Rejected as a whole: not even the first call, due at once, takes place, and nothing stays
    // pending.
    host->InvokeRepeating("t", [&fired] { ++fired; }, 0, 0);
    driver.Step(3);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(host->IsInvoking());
    EXPECT_TRUE(log.Contains("repeat rate must be positive"));
}

TEST(Invoke, ThrowingCallbackIsLoggedAndKeepsRepeating) {
    TestDriver driver;
    auto* host = GameObject::Create("go")->AddComponent<Host>();
    int fired = 0;
    host->InvokeRepeating("t", [&fired] {
        // Counted before the throw, so failed calls are included: those due at 0.1, 0.2 and 0.3 s
        // within 0.35 s.
        ++fired;
        throw std::runtime_error("bad");
    }, 0.1f, 0.1f);
    LogCapture log;
    driver.Advance(0.35f);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(log.Contains("Invoke 't' of 'go' failed: bad"));
}

} // namespace
} // namespace eng::test
