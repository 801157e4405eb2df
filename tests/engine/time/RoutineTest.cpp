// Routines: when each wait resumes, nesting, stopping, and the end of their object.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/backend/TestDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/engine/time/LiveFrames.h"

namespace eng::test {
namespace {

// Drives routines frame by frame through a TestDriver and checks where each one resumes, in what
// order it runs and when its coroutine frame is freed. A test typically adds a Host or Probe to an
// object, starts a routine, which runs at once up to its first wait, then steps the driver and
// compares a counter, a frame number or a Journal. Several routines keep a FrameTracker among
// their locals, so the shared liveFrames count reveals frames left behind. Parameterised tables
// cover the waits, the ways of stopping and the reuse of frames.
struct Flag {
    bool value = false;
};

// Until and While look at the same flag in opposite senses, so both resume once it turns true.
enum class Kind { NextFrame, EndOfFrame, Seconds, Realtime, Until, While };

// Waits once and records the frame it resumed in (-1: never).
Routine WaitOnce(Kind kind, float amount, std::shared_ptr<Flag> flag, int64_t* resumedAt) {
    // A local of a coroutine lives in its frame and is destroyed with it, whether the body ends or
    // a suspended frame is torn down. The liveFrames checks rely on this.
    FrameTracker tracker;
    switch (kind) {
    case Kind::NextFrame: co_await NextFrame(); break;
    case Kind::EndOfFrame: co_await EndOfFrame(); break;
    case Kind::Seconds: co_await WaitSeconds(amount); break;
    case Kind::Realtime: co_await WaitRealtime(amount); break;
    case Kind::Until: {
        // The captured shared_ptr gives this closure a destructor, and it is passed as a named
        // object. The While case passes a temporary holding a bare pointer, so the two cover both
        // shapes of predicate.
        auto set = [flag] { return flag->value; };
        co_await WaitUntil(set);
        break;
    }
    case Kind::While: {
        // The bare pointer stays valid because flag, a by-value parameter, keeps its reference in
        // the coroutine frame for as long as the wait lasts.
        Flag* raw = flag.get(); // a closure without destructor may stay inline
        co_await WaitWhile([raw] { return !raw->value; });
        break;
    }
    }
    *resumedAt = Time::frameCount();
}

struct WaitCase {
    const char* name;
    Kind kind;
    float amount;
    float timeScale;
    // The flag changes between two steps, so a wait can first see it in the following frame: 10
    // gives a resumption in 11. The loop counts from 1, hence 0 never matches.
    int flagAtFrame;  // Until/While: the flag is set after this frame (0: never)
    int64_t expected; // frame of resumption counted from the start, -1: not within 200 frames
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

// The loop stops as soon as the routine has resumed. A wait that never ends leaves its frame
// suspended, so one live frame is then the right count, and zero otherwise.
TEST_P(RoutineWaits, ResumeInTheExpectedFrame) {
    const WaitCase& c = GetParam();
    TestDriver driver; // 1/60 s per frame
    Time::SetTimeScale(c.timeScale);
    auto go = GameObject::Create("go");
    auto* host = go->AddComponent<Host>();
    auto flag = std::make_shared<Flag>();
    int64_t resumedAt = -1;
    host->StartRoutine(WaitOnce(c.kind, c.amount, flag, &resumedAt));
    EXPECT_EQ(resumedAt, -1) << "ran past its wait at once";
    for (int frame = 1; frame <= 200 && resumedAt < 0; ++frame) {
        driver.Step();
        if (frame == c.flagAtFrame)
            flag->value = true;
    }
    EXPECT_EQ(resumedAt, c.expected);
    EXPECT_EQ(liveFrames, resumedAt < 0 ? 1 : 0);
}

// At scale 1 a frame lasts 1/60 s, so 0.5 s ends in frame 30. At scale 5 a frame adds 5/60 s of
// scaled time and 6 frames make 0.5 s, while the realtime wait still takes 30. At scale 0 scaled
// time does not move, so that wait outlasts the 200 frames.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineWaits,
    ::testing::Values(WaitCase{"NextFrame", Kind::NextFrame, 0, 1, 0, 1},
                      WaitCase{"EndOfFrame", Kind::EndOfFrame, 0, 1, 0, 1},
                      WaitCase{"HalfSecond", Kind::Seconds, 0.5f, 1, 0, 30},
                      WaitCase{"HalfSecondAtScale5", Kind::Seconds, 0.5f, 5, 0, 6},
                      WaitCase{"ZeroSecondsIsNextFrame", Kind::Seconds, 0, 1, 0, 1},
                      WaitCase{"ScaledWaitStandsStillAtScale0", Kind::Seconds, 0.5f, 0, 0, -1},
                      WaitCase{"RealtimeIgnoresScale5", Kind::Realtime, 0.5f, 5, 0, 30},
                      WaitCase{"RealtimeIgnoresScale0", Kind::Realtime, 0.5f, 0, 0, 30},
                      WaitCase{"UntilFlagSet", Kind::Until, 0, 1, 10, 11},
                      WaitCase{"WhileFlagUnset", Kind::While, 0, 1, 4, 5},
                      WaitCase{"UntilNever", Kind::Until, 0, 1, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Three frames pass before the start, so resuming on the spot would record 3. The expected 4 shows
// that the predicate is first honoured in the next frame.
TEST(Routine, PredicateHoldingAtOnceStillWaitsOneFrame) {
    TestDriver driver;
    auto* host = GameObject::Create("go")->AddComponent<Host>();
    auto flag = std::make_shared<Flag>();
    flag->value = true;
    int64_t at = -1;
    driver.Step(3);
    host->StartRoutine(WaitOnce(Kind::Until, 0, flag, &at));
    EXPECT_EQ(at, -1);
    driver.Step();
    EXPECT_EQ(at, 4);
}

// ---- order within a frame ----

TEST(Routine, FramePhasesOrderWithinOneFrame) {
    // Pins the order of one frame: Update, routines waiting for the next frame, timers,
    // LateUpdate, routines waiting for the end of the frame, and only then the deferred
    // destruction.
    Journal j;
    TestDriver driver;
    auto go = GameObject::Create("go");
    auto* p = go->AddComponent<Probe>("P", &j);
    struct Arm {
        // self is a parameter and is therefore copied into the coroutine frame. The captures of a
        // lambda coroutine would stay in the closure object and dangle once that is gone.
        static Routine Run(Probe* self) {
            co_await NextFrame();
            self->Note("NextFrame");
            // Awaited in the middle of a frame, this resumes at the end of that same frame, not of
            // the next one.
            co_await EndOfFrame();
            self->Note("EndOfFrame");
        }
    };
    driver.Step();
    p->StartRoutine(Arm::Run(p));
    p->Invoke("timer", [p] { p->Note("Invoke"); }, 0);
    // Destroy only marks the object here. It still lives through the whole next step, which is why
    // its routine, timer and LateUpdate all run before OnDisable.
    GameObject::Destroy(go);
    // Drops whatever was recorded while setting up, so the comparison sees exactly one frame.
    j.clear();
    driver.Step();
    EXPECT_EQ(j, (Journal{"P.Update", "P.NextFrame", "P.Invoke", "P.LateUpdate", "P.EndOfFrame", "P.OnDisable",
                          "P.OnDestroy"}));
}

// ---- nesting ----

Routine Child(Journal* j, std::string id, bool fail) {
    FrameTracker tracker;
    j->push_back(id + ".begin");
    // id is held by value in the frame, so it is still valid after this suspension, when the
    // caller's temporary string may be gone.
    co_await NextFrame();
    if (fail)
        throw std::runtime_error("child failed");
    j->push_back(id + ".end");
}

// Each awaited child starts at once, inside the parent's own run, and the parent goes on only
// after the child has ended.
Routine Parent(Journal* j, bool fail) {
    FrameTracker tracker;
    j->push_back("parent.begin");
    co_await Child(j, "a", false);
    j->push_back("parent.between");
    try {
        // With fail set, the error is thrown a frame later, when the child resumes, and still
        // surfaces at this await, inside the try block.
        co_await Child(j, "b", fail);
    } catch (const std::runtime_error& e) {
        j->push_back(std::string("parent.caught ") + e.what());
    }
    // Stands after the handler because co_await is not allowed inside a catch block. It runs on
    // both paths and shows that a caught error leaves the parent able to wait again.
    co_await Child(j, "c", false);
    j->push_back("parent.end");
}

TEST(Routine, NestedRoutinesRunInSequenceAndPassErrorsUp) {
    for (bool fail : {false, true}) {
        Journal j;
        TestDriver driver;
        auto* host = GameObject::Create("go")->AddComponent<Host>();
        RoutineHandle h = host->StartRoutine(Parent(&j, fail));
        // Both begin marks are there before any step: starting the parent also runs the first
        // child up to its wait.
        EXPECT_EQ(j, (Journal{"parent.begin", "a.begin"}));
        driver.Step(5);
        Journal expected{"parent.begin", "a.begin", "a.end", "parent.between", "b.begin"};
        expected.push_back(fail ? "parent.caught child failed" : "b.end");
        for (const char* s : {"c.begin", "c.end", "parent.end"})
            expected.push_back(s);
        EXPECT_EQ(j, expected);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(liveFrames, 0);
    }
}

// Two frames are alive while the first child waits, the parent's and its own. Stopping by the
// parent's handle must free both immediately, before another step, and the later steps prove that
// neither resumes.
TEST(Routine, StoppingTheParentFreesTheNestedFrames) {
    Journal j;
    TestDriver driver;
    auto* host = GameObject::Create("go")->AddComponent<Host>();
    RoutineHandle h = host->StartRoutine(Parent(&j, false));
    EXPECT_EQ(liveFrames, 2);
    host->StopRoutine(h);
    EXPECT_EQ(liveFrames, 0);
    driver.Step(5);
    EXPECT_EQ(j, (Journal{"parent.begin", "a.begin"}));
}

// With no parent to catch it, the error ends in the log under the routine's name and the object's
// name. Step itself returns normally.
TEST(Routine, UncaughtErrorIsLoggedAndEndsTheRoutine) {
    Journal j;
    TestDriver driver;
    auto* host = GameObject::Create("go")->AddComponent<Host>();
    LogCapture log;
    RoutineHandle h = host->StartRoutine(Child(&j, "x", true), "Failing");
    driver.Step();
    EXPECT_TRUE(log.Contains("Routine 'Failing' of 'go' failed: child failed"));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(liveFrames, 0);
}

// ---- stopping ----

Routine Ticker(int* count) {
    FrameTracker tracker;
    // The loop has no exit, so this routine ends only when its frame is destroyed. Counting after
    // the wait makes the count equal to the number of frames it has lived through.
    while (true) {
        co_await NextFrame();
        ++*count;
    }
}

struct StopCase {
    const char* name;
    // Stops something on a or on the object; returns nothing.
    std::function<void(Host* a, Host* b, RoutineHandle first)> stop;
    // A survivor reaches 2 + 3 = 5 and one stopped at once stays at 2. Deferred destruction gives
    // 3, as the routines still run in the frame at whose end the object goes.
    int firstAfter, secondAfter, otherAfter; // counts after 3 more frames (all start at 2)
};

class RoutineStops : public ::testing::TestWithParam<StopCase> {};

// a runs "first" and "second" (both named by the case), b on the same object runs "other".
TEST_P(RoutineStops, StopsExactlyWhatItNames) {
    TestDriver driver;
    auto go = GameObject::Create("go");
    auto* a = go->AddComponent<Host>();
    // The second component runs a routine also named "Tick", so a stop by name that reached beyond
    // its own component would show up in other.
    auto* b = go->AddComponent<Host>();
    int first = 0, second = 0, other = 0;
    RoutineHandle h = a->StartRoutine(Ticker(&first), "Tick");
    a->StartRoutine(Ticker(&second), "Tock");
    b->StartRoutine(Ticker(&other), "Tick");
    driver.Step(2);
    GetParam().stop(a, b, h);
    driver.Step(3);
    EXPECT_EQ(first, GetParam().firstAfter);
    EXPECT_EQ(second, GetParam().secondAfter);
    EXPECT_EQ(other, GetParam().otherAfter);
    // Only a routine that ran in all five frames has a count of 5, so this is the number of
    // survivors. Both the frames and the scheduler's own count must agree with it.
    int running = (first == 5) + (second == 5) + (other == 5);
    EXPECT_EQ(liveFrames, running);
    EXPECT_EQ(World::Current().routines().RunningCount(), static_cast<size_t>(running));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineStops,
    ::testing::Values(
        StopCase{"ByHandle", [](Host* a, Host*, RoutineHandle h) { a->StopRoutine(h); }, 2, 5, 5},
        StopCase{"ByHandleOfAnotherComponentDoesNothing", [](Host*, Host* b, RoutineHandle h) { b->StopRoutine(h); },
                 5, 5, 5},
        StopCase{"ByNameOnlyOnThisComponent", [](Host* a, Host*, RoutineHandle) { a->StopRoutine("Tick"); }, 2, 5, 5},
        StopCase{"UnknownName", [](Host* a, Host*, RoutineHandle) { a->StopRoutine("Nope"); }, 5, 5, 5},
        StopCase{"AllOfAComponent", [](Host* a, Host*, RoutineHandle) { a->StopAllRoutines(); }, 2, 2, 5},
        StopCase{"DisablingTheComponentKeepsThemRunning",
                 [](Host* a, Host*, RoutineHandle) { a->SetEnabled(false); }, 5, 5, 5},
        StopCase{"DeactivatingTheObject",
                 [](Host* a, Host*, RoutineHandle) {
                     a->gameObject()->SetActive(false);
                     a->gameObject()->SetActive(true); // coming back does not revive them
                 },
                 2, 2, 2},
        StopCase{"DeactivatingAParent",
                 [](Host* a, Host*, RoutineHandle) {
                     // The object itself is never switched off here. It becomes inactive through
                     // its parent, and that ends its routines just as a direct SetActive(false)
                     // does.
                     auto p = GameObject::Create("p");
                     a->gameObject()->SetParent(p);
                     p->SetActive(false);
                 },
                 2, 2, 2},
        StopCase{"DestroyingTheComponent", [](Host* a, Host*, RoutineHandle) { Object::DestroyImmediate(a); }, 2, 2,
                 5},
        StopCase{"DestroyingTheObjectAtTheEndOfTheFrame",
                 [](Host* a, Host*, RoutineHandle) { GameObject::Destroy(a->gameObject()); }, 3, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, HandleOfAFinishedRoutineIsHarmless) {
    TestDriver driver;
    auto* host = GameObject::Create("go")->AddComponent<Host>();
    int64_t at = -1;
    // A null flag is fine for this kind, since only Until and While read it.
    RoutineHandle h = host->StartRoutine(WaitOnce(Kind::NextFrame, 0, nullptr, &at));
    EXPECT_TRUE(h.IsRunning());
    driver.Step();
    EXPECT_FALSE(h.IsRunning());
    // Its slot goes to a new routine; the old handle must not stop that one.
    int count = 0;
    RoutineHandle h2 = host->StartRoutine(Ticker(&count));
    // Equal slots give the next check its meaning: with a different slot, stopping through the old
    // handle could not hit the new routine anyway.
    EXPECT_EQ(h2.slot(), h.slot());
    host->StopRoutine(h);
    driver.Step(2);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(h2.IsRunning());
}

// A routine that ends its own object half way through a segment.
Routine SelfEnding(Host* self, int mode, Journal* j) {
    FrameTracker tracker;
    co_await NextFrame();
    j->push_back("before");
    // Whichever way is taken, the frame must outlive this call, because j is read from it right
    // afterwards. In the last mode self is destroyed as well and must not be used again.
    if (mode == 0)
        self->StopAllRoutines();
    else if (mode == 1)
        self->gameObject()->SetActive(false);
    else
        GameObject::DestroyImmediate(self->gameObject());
    // The segment runs to its end, as a plain call would...
    j->push_back("after");
    co_await NextFrame();
    // ...but it never resumes again.
    j->push_back("resumed");
}

// The segment runs in the first of the four frames. The other three would bring "resumed" if the
// routine were still scheduled, and the frame must be gone by then.
TEST(Routine, RoutineEndingItsOwnObjectFinishesTheSegmentOnly) {
    for (int mode : {0, 1, 2}) {
        Journal j;
        TestDriver driver;
        auto* host = GameObject::Create("go")->AddComponent<Host>();
        host->StartRoutine(SelfEnding(host, mode, &j));
        driver.Step(4);
        EXPECT_EQ(j, (Journal{"before", "after"})) << mode;
        EXPECT_EQ(liveFrames, 0) << mode;
    }
}

// The coroutine is created before StartRoutine can refuse it, so the test also checks that no
// tracked frame remains. The caller gets a null handle and a log entry.
TEST(Routine, CannotStartOnAnInactiveObject) {
    TestDriver driver;
    auto go = GameObject::Create("go");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    LogCapture log;
    int count = 0;
    RoutineHandle h = host->StartRoutine(Ticker(&count), "Tick");
    EXPECT_TRUE(h.IsNull());
    EXPECT_TRUE(log.Contains("couldn't be started"));
    EXPECT_EQ(liveFrames, 0);
}

TEST(Routine, WorldResetFreesEverySuspendedFrame) {
    {
        TestDriver driver;
        for (int i = 0; i < 50; ++i) {
            auto* host = GameObject::Create("go")->AddComponent<Host>();
            // Static, so that its address still holds after the loop iteration, when the later
            // steps increment it.
            static int sink = 0;
            host->StartRoutine(Ticker(&sink));
        }
        driver.Step(2);
        EXPECT_EQ(liveFrames, 50);
    }
    // The driver has gone out of scope and its world with it. The 50 endless routines cannot have
    // ended by themselves.
    EXPECT_EQ(liveFrames, 0);
}

TEST(Routine, AThousandRoutinesAllProgress) {
    TestDriver driver;
    // Sized once and never grown, so the element addresses handed to the routines stay valid. Host
    // 3 with k = 7 counts in element 307.
    std::vector<int> counts(1000, 0);
    auto go = GameObject::Create("go");
    for (int i = 0; i < 10; ++i) {
        auto* host = go->AddComponent<Host>();
        for (int k = 0; k < 100; ++k)
            host->StartRoutine(Ticker(&counts[static_cast<size_t>(i * 100 + k)]));
    }
    driver.Step(10);
    for (int c : counts)
        ASSERT_EQ(c, 10);
}

// Holds its own value in a frame of about N ints across `waits` frames, then reports whether the
// value is still whole: a frame handed to a second routine while the first still ran would not be.
template <size_t N>
Routine Keeper(int own, int waits, int* done, int* intact) {
    // Read again after the last wait, so its contents must survive every suspension in the frame.
    // N thereby sets the frame's size.
    std::array<int, N> ballast;
    ballast.fill(own);
    for (int i = 0; i < waits; ++i)
        co_await NextFrame();
    // Counted apart from intact, so that a routine that never finished can be told from one whose
    // values were overwritten.
    ++*done;
    if (std::all_of(ballast.begin(), ballast.end(), [own](int v) { return v == own; }))
        ++*intact;
}

struct ReuseCase {
    const char* name;
    Routine (*keeper)(int, int, int*, int*);
};

class RoutineFrameReuse : public ::testing::TestWithParam<ReuseCase> {};

// Routines ending while others still wait free frames that the next ones are given again.
TEST_P(RoutineFrameReuse, EndedFramesServeNewRoutinesWithoutSharing) {
    TestDriver driver;
    auto* host = GameObject::Create("go")->AddComponent<Host>();
    int done = 0, intact = 0, own = 0;
    for (int wave = 0; wave < 4; ++wave) {
        for (int k = 0; k < 300; ++k, ++own)
            host->StartRoutine(GetParam().keeper(own, 1 + own % 4, &done, &intact));
        driver.Step(2);
    }
    driver.Step(5);
    EXPECT_EQ(done, 1200);
    EXPECT_EQ(intact, 1200);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineFrameReuse,
                         ::testing::Values(ReuseCase{"SmallFrames", &Keeper<2>}, ReuseCase{"MidFrames", &Keeper<100>},
                                           ReuseCase{"FramesLargerThanAnyKept", &Keeper<1000>}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace eng::test
