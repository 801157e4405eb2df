// Routines that yield results, and completions that routines await: values reach the awaiting
// routine in the frame they are produced, errors pass up, and a stopped routine leaves nothing
// behind and never resumes.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/backend/TestDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Completion.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/engine/time/LiveFrames.h"

namespace eng::test {
namespace {

// What a routine saw, with the frame it saw it in.
struct Seen {
    std::vector<std::string> lines;
    // The frame number goes in front, so a comparison of lines checks order and timing together:
    // "2 twice 5" was noted in frame 2.
    void Note(const std::string& s) { lines.push_back(std::to_string(Time::frameCount()) + " " + s); }
};

// Notes n but returns its double: Twice(5, 1, seen) notes "twice 5" one frame later and yields 10.
// With frames at 0 it ends without suspending.
RoutineOf<int> Twice(int n, int frames, Seen* seen) {
    FrameTracker tracker;
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    seen->Note("twice " + std::to_string(n));
    co_return 2 * n;
}

// Values with destructors and move-only values pass through as well.
RoutineOf<std::unique_ptr<std::string>> Label(int n, Seen* seen) {
    FrameTracker tracker;
    int doubled = co_await Twice(n, 1, seen);
    co_return std::make_unique<std::string>("#" + std::to_string(doubled));
}

RoutineOf<std::string> Join(Seen* seen) {
    FrameTracker tracker;
    std::unique_ptr<std::string> a = co_await Label(1, seen);
    // Starts once the first label is complete, so the waits add up: the first ends in frame 1, the
    // second in frame 2. The result is "#2" + "#10" + "#14".
    std::unique_ptr<std::string> b = co_await Label(5, seen);
    int c = co_await Twice(7, 0, seen); // ends without waiting
    co_return *a + *b + "#" + std::to_string(c);
}

Routine Top(Seen* seen) {
    FrameTracker tracker;
    std::string joined = co_await Join(seen);
    seen->Note("top " + joined);
    co_await NextFrame();
    seen->Note("top end");
}

// Frame 1 ends the first Twice and its Label, and Join goes straight on to the second Label. Frame
// 2 ends that one, runs Twice(7) without a wait and carries the joined string up to Top, all in
// the same frame. Only Top's own NextFrame moves the last line to frame 3.
TEST(RoutineResult, ValuesPassUpNestedRoutinesInTheFrameTheyAreMade) {
    TestDriver driver;
    auto* host = GameObject::Create("go")->AddComponent<Host>();
    Seen seen;
    RoutineHandle h = host->StartRoutine(Top(&seen));
    // StartRoutine runs the routine at once up to its first wait, so the whole chain of nested
    // frames exists before any step.
    EXPECT_EQ(liveFrames, 4); // Top, Join, Label, Twice
    // One step more than the routine needs, so a resume after its end would add a line.
    driver.Step(4);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"1 twice 1", "2 twice 5", "2 twice 7", "2 top #2#10#14", "3 top end"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(liveFrames, 0);
}

// Yields the number of frames it waited, or throws after the same wait, so success and failure
// arrive in the same frame.
RoutineOf<std::shared_ptr<int>> FailAfter(int frames, bool fail) {
    FrameTracker tracker;
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    if (fail)
        throw std::runtime_error("no value");
    co_return std::make_shared<int>(frames);
}

// Awaits twice, once inside a try block and once outside. When failing, the first error is noted
// in frame 2 and the routine carries on; the second, in frame 3, leaves the routine, so the final
// note is never reached.
Routine Catching(Seen* seen, bool fail) {
    FrameTracker tracker;
    try {
        std::shared_ptr<int> v = co_await FailAfter(2, fail);
        seen->Note("got " + std::to_string(*v));
    } catch (const std::runtime_error& e) {
        seen->Note(std::string("caught ") + e.what());
    }
    // An uncaught one ends the routine and is logged.
    std::shared_ptr<int> w = co_await FailAfter(1, fail);
    seen->Note("got " + std::to_string(*w));
}

TEST(RoutineResult, AnErrorOfAValueRoutineReachesTheAwaitingRoutine) {
    struct Case {
        bool fail;
        std::vector<std::string> lines;
        bool logged;
    };
    for (const Case& c : {Case{false, {"2 got 2", "3 got 1"}, false}, Case{true, {"2 caught no value"}, true}}) {
        SCOPED_TRACE(c.fail);
        TestDriver driver;
        auto* host = GameObject::Create("go")->AddComponent<Host>();
        LogCapture log;
        Seen seen;
        RoutineHandle h = host->StartRoutine(Catching(&seen, c.fail), "Catching");
        driver.Step(4);
        EXPECT_EQ(seen.lines, c.lines);
        // The message joins the name given to StartRoutine with the name of the host's object.
        EXPECT_EQ(log.Contains("Routine 'Catching' of 'go' failed: no value"), c.logged);
        EXPECT_FALSE(h.IsRunning());
        // The exception unwinds through the nested routines, and their trackers must be destroyed
        // on that path too.
        EXPECT_EQ(liveFrames, 0);
    }
}

// ---- stopping while a value routine or a completion is awaited

Routine AwaitsValue(Seen* seen) {
    FrameTracker tracker;
    // Left alone, this would note "twice 3" and "resumed 6" in frame 5, well within the ten steps
    // the stopping test takes in total.
    int v = co_await Twice(3, 5, seen);
    seen->Note("resumed " + std::to_string(v));
}

// The completion is taken by value, and the copy shares its state with the caller's: resolving the
// caller's object wakes this routine.
Routine AwaitsCompletion(Completion<std::string> done, Seen* seen) {
    FrameTracker tracker;
    std::string v = co_await done;
    seen->Note("resumed " + v);
}

// Awaits the completion inside a value sub-routine: the wake must reach the innermost routine.
RoutineOf<std::string> Inner(Completion<std::string> done) {
    FrameTracker tracker;
    std::string v = co_await done;
    co_return "inner " + v;
}

Routine AwaitsNested(Completion<std::string> done, Seen* seen) {
    FrameTracker tracker;
    std::string v = co_await Inner(done);
    seen->Note("resumed " + v);
}

enum class Waits { Value, Completion, NestedCompletion };

// A plain function, not a coroutine: it hands back the chosen routine and adds no frame of its own
// to liveFrames.
Routine Start(Waits w, Completion<std::string> done, Seen* seen) {
    switch (w) {
    case Waits::Value: return AwaitsValue(seen);
    case Waits::Completion: return AwaitsCompletion(done, seen);
    case Waits::NestedCompletion: return AwaitsNested(done, seen);
    }
    return {};
}

TEST(RoutineResult, StoppedWhileAwaitingFreesEveryFrameAndNeverResumes) {
    struct Case {
        const char* name;
        Waits waits;
        int frames; // live frames while waiting
        std::function<void(Host*)> stop;
    };
    const Case cases[] = {
        {"value, deactivated", Waits::Value, 2, [](Host* h) { h->gameObject()->SetActive(false); }},
        {"value, destroyed", Waits::Value, 2, [](Host* h) { GameObject::DestroyImmediate(h->gameObject()); }},
        {"value, stopped by name", Waits::Value, 2, [](Host* h) { h->StopRoutine("Wait"); }},
        {"completion, deactivated", Waits::Completion, 1, [](Host* h) { h->gameObject()->SetActive(false); }},
        {"nested completion, deactivated", Waits::NestedCompletion, 2,
         [](Host* h) { h->gameObject()->SetActive(false); }},
        {"nested completion, parent deactivated", Waits::NestedCompletion, 2,
         [](Host* h) {
             // Here the host's own object isn't switched off itself; it stops because the parent
             // it was just given is deactivated.
             auto p = GameObject::Create("p");
             h->gameObject()->SetParent(p);
             p->SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDriver driver;
        auto* host = GameObject::Create("go")->AddComponent<Host>();
        Completion<std::string> done;
        Seen seen;
        RoutineHandle h = host->StartRoutine(Start(c.waits, done, &seen), "Wait");
        driver.Step(2);
        EXPECT_EQ(liveFrames, c.frames);
        c.stop(host);
        // Checked before the next step: stopping has to free the frames at once, including that of
        // an awaited inner routine.
        EXPECT_EQ(liveFrames, 0);
        // The completion outlives the routine that awaited it. Resolving it now must not touch the
        // freed frame, and the further steps would expose a wake that was merely postponed.
        done.Resolve("late");
        driver.Step(8);
        // The streamed part is evaluated only when the check fails, and then there is a first line
        // to read.
        EXPECT_TRUE(seen.lines.empty()) << seen.lines.front();
        EXPECT_FALSE(h.IsRunning());
    }
}

// ---- completions

TEST(Completion, ResumesInsideResolveOrInTheNextPass) {
    struct Case {
        const char* name;
        Waits waits;
        bool later;
        bool resolvedFirst; // given before the routine starts
        std::vector<std::string> lines;
    };
    // The position of "after" tells the two ways apart. Resolve runs the waiting routine before it
    // returns, so "resumed" comes first in frame 2; ResolveLater returns first, and the routine
    // runs in frame 3.
    const Case cases[] = {
        {"now", Waits::Completion, false, false, {"2 resumed yes", "2 after"}},
        {"later", Waits::Completion, true, false, {"2 after", "3 resumed yes"}},
        {"given before it is awaited", Waits::Completion, false, true, {"0 resumed yes", "2 after"}},
        {"nested, now", Waits::NestedCompletion, false, false, {"2 resumed inner yes", "2 after"}},
        {"nested, later", Waits::NestedCompletion, true, false, {"2 after", "3 resumed inner yes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDriver driver;
        auto* host = GameObject::Create("go")->AddComponent<Host>();
        Completion<std::string> done;
        Seen seen;
        // With the value already there the routine doesn't suspend at all and notes it in frame 0,
        // inside StartRoutine.
        if (c.resolvedFirst)
            done.Resolve("yes");
        host->StartRoutine(Start(c.waits, done, &seen));
        driver.Step(2);
        if (c.later)
            done.ResolveLater("yes");
        else
            done.Resolve("yes");
        // In the later cases this call comes while "yes" is still waiting to be delivered, and the
        // first value must win there as well.
        done.Resolve("again"); // a completion is given once
        seen.Note("after");
        driver.Step(3);
        EXPECT_EQ(seen.lines, c.lines);
        EXPECT_EQ(liveFrames, 0);
    }
}

TEST(Completion, AValueGivenToNobodyIsKeptUntilItIsAwaited) {
    TestDriver driver;
    Completion<std::string> done;
    done.ResolveLater("kept");
    // The completion counts as resolved right after ResolveLater, before any step and with nobody
    // waiting.
    EXPECT_TRUE(done.Resolved());
    auto* host = GameObject::Create("go")->AddComponent<Host>();
    Seen seen;
    driver.Step();
    host->StartRoutine(AwaitsCompletion(done, &seen));
    // No step follows StartRoutine, so the kept value must have been handed over without
    // suspending, in frame 1.
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"1 resumed kept"}));
}

} // namespace
} // namespace eng::test
