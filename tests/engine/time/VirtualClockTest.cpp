// The virtual clock: a world that jumps to the next due wait instead of stepping frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/TestDriver.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "tests/engine/core/Probe.h"

namespace eng::test {
namespace {

struct Mark {
    std::string what;
    double at;
};

using Marks = std::vector<Mark>;

Routine Sleeper(std::string name, float first, float second, Marks* out) {
    co_await WaitSeconds(first);
    out->push_back({name + ".1", Time::timeAsDouble()});
    if (second >= 0) {
        co_await WaitSeconds(second);
        out->push_back({name + ".2", Time::timeAsDouble()});
    }
}

Routine Framer(std::string name, int frames, Marks* out) {
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    out->push_back({name, Time::timeAsDouble()});
}

Routine Held(float seconds, const bool* paused, Marks* out) {
    co_await WaitHeld(seconds, *paused);
    out->push_back({"held", Time::timeAsDouble()});
}

// Runs the world on the virtual clock until nothing waits for time any more.
int RunOut() {
    int frames = 0;
    while (World::Current().TickToNextDue() && frames < 10000)
        ++frames;
    return frames;
}

std::string Order(const Marks& m) {
    std::string s;
    for (const Mark& x : m)
        s += x.what + "@" + std::to_string(x.at) + " ";
    return s;
}

TEST(VirtualClock, WaitsEndExactlyAtTheirDueTimeInTheOrderTheyBegan) {
    TestDriver driver;
    Time::SetTimeScale(1.5f);
    auto go = GameObject::Create("go");
    auto* host = go->AddComponent<Host>();
    Marks m;
    // b, started last, begins its 1 s wait before a begins its 0.75 s one at 0.25 s: both are due
    // at 1.0, and b resumes first.
    host->StartRoutine(Sleeper("a", 0.25f, 0.75f, &m));
    host->StartRoutine(Sleeper("c", 0.25f, 0.7500001f, &m)); // just after: not at 1.0
    host->StartRoutine(Sleeper("b", 1.0f, -1, &m));
    host->StartRoutine(Framer("f", 3, &m));
    RunOut();
    ASSERT_EQ(m.size(), 6u) << Order(m);
    // Frame waits take no time and come after what is already due.
    EXPECT_EQ(m[0].what, "f");
    EXPECT_EQ(m[0].at, 0.0);
    EXPECT_EQ(m[1].what, "a.1");
    EXPECT_EQ(m[2].what, "c.1");
    EXPECT_EQ(m[1].at, 0.25);
    EXPECT_EQ(m[3].what, "b.1") << Order(m);
    EXPECT_EQ(m[4].what, "a.2");
    EXPECT_EQ(m[3].at, 1.0);
    EXPECT_EQ(m[4].at, 1.0);
    EXPECT_EQ(m[5].what, "c.2");
    EXPECT_EQ(m[5].at, 0.25 + static_cast<double>(0.7500001f));
}

TEST(VirtualClock, ComponentStartTakesNoTimeAndIdleWorldStops) {
    TestDriver driver;
    struct Starter : Component {
        Marks* out = nullptr;
        void Start() override { out->push_back({"start", Time::timeAsDouble()}); }
    };
    auto go = GameObject::Create("go");
    auto* host = go->AddComponent<Host>();
    Marks m;
    host->StartRoutine(Sleeper("s", 2.0f, -1, &m));
    go->AddComponent<Starter>()->out = &m;
    RunOut();
    ASSERT_EQ(m.size(), 2u) << Order(m);
    EXPECT_EQ(m[0].what, "start");
    EXPECT_EQ(m[0].at, 0.0);
    EXPECT_EQ(m[1].at, 2.0);
    EXPECT_FALSE(World::Current().TickToNextDue()) << "an idle world has nothing to jump to";
}

TEST(VirtualClock, InvokeTimersAreDueWaitsToo) {
    TestDriver driver;
    struct Timed : Component {
        Marks* out = nullptr;
        void Go() {
            Invoke("Fire", [this] { out->push_back({"fire", Time::timeAsDouble()}); }, 0.75f);
        }
    };
    auto go = GameObject::Create("go");
    auto* t = go->AddComponent<Timed>();
    Marks m;
    t->out = &m;
    t->Go();
    RunOut();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].at, static_cast<double>(0.75f));
}

// Timers that come and go while others wait: the clock goes to the time of the earliest pending one,
// never to one cancelled, and stops when none is left.
struct Timers : Component {
    Marks* out = nullptr;
    void Mark(const char* what) { out->push_back({what, Time::timeAsDouble()}); }
    // Cancels `name` at the end of the frame `after` seconds from now: after the frame's timers.
    static Routine CancelLate(Timers* self, float after, const char* name) {
        co_await WaitSeconds(after);
        co_await EndOfFrame();
        self->CancelInvoke(name);
        self->Mark("cancel");
    }
};

struct TimerScript {
    const char* name;
    void (*arm)(Timers*);
    const char* expected;
    double end; // the clock's time once nothing is left
    int frames; // that the clock ran: one for the start, then one per time something was due
};

class VirtualClockTimers : public ::testing::TestWithParam<TimerScript> {};

TEST_P(VirtualClockTimers, GoToTheEarliestPendingOne) {
    TestDriver driver;
    auto* t = GameObject::Create("go")->AddComponent<Timers>();
    Marks m;
    t->out = &m;
    GetParam().arm(t);
    EXPECT_EQ(RunOut(), GetParam().frames);
    EXPECT_EQ(Order(m), GetParam().expected);
    EXPECT_EQ(Time::timeAsDouble(), GetParam().end);
    EXPECT_FALSE(World::Current().TickToNextDue());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualClockTimers,
    ::testing::Values(
        TimerScript{"EarliestCancelled",
                    [](Timers* t) {
                        t->Invoke("A", [t] { t->Mark("A"); }, 0.5f);
                        t->Invoke("B", [t] { t->Mark("B"); }, 1.0f);
                        t->CancelInvoke("A");
                    },
                    "B@1.000000 ", 1.0, 2},
        TimerScript{"EarliestCancelledAfterTheFrameTimers",
                    [](Timers* t) {
                        t->Invoke("A", [t] { t->Mark("A"); }, 0.5f);
                        t->Invoke("B", [t] { t->Mark("B"); }, 1.0f);
                        t->StartRoutine(Timers::CancelLate(t, 0.25f, "A"));
                    },
                    "cancel@0.250000 B@1.000000 ", 1.0, 3},
        TimerScript{"EveryOneCancelledAfterTheFrameTimers",
                    [](Timers* t) {
                        t->Invoke("A", [t] { t->Mark("A"); }, 0.5f);
                        t->StartRoutine(Timers::CancelLate(t, 0.25f, ""));
                        t->StartRoutine(Timers::CancelLate(t, 0.25f, "A"));
                    },
                    "cancel@0.250000 cancel@0.250000 ", 0.25, 2},
        TimerScript{"EveryOneCancelled",
                    [](Timers* t) {
                        t->Invoke("A", [t] { t->Mark("A"); }, 1.0f);
                        t->CancelInvoke();
                    },
                    "", 0.0, 1},
        TimerScript{"EarlierOneAddedInsideACall",
                    [](Timers* t) {
                        t->Invoke("A",
                                  [t] {
                                      t->Mark("A");
                                      t->Invoke("C", [t] { t->Mark("C"); }, 0.25f);
                                  },
                                  1.0f);
                        t->Invoke("B", [t] { t->Mark("B"); }, 2.0f);
                    },
                    "A@1.000000 C@1.250000 B@2.000000 ", 2.0, 4},
        TimerScript{"NextOneCancelledByACall",
                    [](Timers* t) {
                        t->Invoke("A",
                                  [t] {
                                      t->Mark("A");
                                      t->CancelInvoke("C");
                                  },
                                  0.5f);
                        t->Invoke("C", [t] { t->Mark("C"); }, 0.75f);
                        t->Invoke("B", [t] { t->Mark("B"); }, 1.0f);
                    },
                    "A@0.500000 B@1.000000 ", 1.0, 3},
        TimerScript{"RepeatingUntilCancelled",
                    [](Timers* t) {
                        t->InvokeRepeating("A", [t] { t->Mark("A"); }, 0.5f, 1.0f);
                        t->Invoke("B",
                                  [t] {
                                      t->Mark("B");
                                      t->CancelInvoke("A");
                                  },
                                  1.75f);
                    },
                    "A@0.500000 A@1.500000 B@1.750000 ", 1.75, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VirtualClock, HeldWaitStandsStillWhileHeldOnly) {
    TestDriver driver; // 1/60 s frames
    auto go = GameObject::Create("go");
    auto* host = go->AddComponent<Host>();
    bool paused = false;
    Marks m;
    host->StartRoutine(Held(0.5f, &paused, &m));
    host->StartRoutine(Sleeper("plain", 0.5f, -1, &m));
    driver.Step(15); // a quarter second counts
    paused = true;
    driver.Step(60); // a held second does not
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].what, "plain.1");
    paused = false;
    driver.Step(14);
    EXPECT_EQ(m.size(), 1u);
    driver.Step(2);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].what, "held");
    // On the virtual clock a held wait has no known end: the world does not jump past it.
    paused = true;
    host->StartRoutine(Held(0.5f, &paused, &m));
    driver.Step();
    EXPECT_FALSE(World::Current().TickToNextDue());
    paused = false;
    RunOut();
    EXPECT_EQ(m.size(), 3u);
}

// A time wait or timer brings one frame, at its end: the frames between are not stepped. A
// condition that comes to hold in the frame a wait begins still resumes at that instant; one that
// comes to hold in a frame that begins nothing resumes with the next due wait, as it always did.
Routine Watcher(const bool* flag, Marks* out) {
    co_await WaitUntil([flag] { return *flag; });
    out->push_back({"seen", Time::timeAsDouble()});
}

TEST(VirtualClock, ATimeWaitBringsOneFrameAtItsEnd) {
    TestDriver driver;
    struct Stepper : Component {
        std::vector<float>* deltas = nullptr;
        void Update() override { deltas->push_back(Time::deltaTime()); }
    };
    struct Timed : Component {
        void Go() {
            Invoke("Later", [] {}, 0.5f);
        }
    };
    auto go = GameObject::Create("go");
    auto* host = go->AddComponent<Host>();
    std::vector<float> deltas;
    go->AddComponent<Stepper>()->deltas = &deltas;
    Marks m;
    host->StartRoutine(Sleeper("s", 1.0f, 2.0f, &m));
    go->AddComponent<Timed>()->Go();
    RunOut();
    ASSERT_EQ(m.size(), 2u) << Order(m);
    EXPECT_EQ(m[1].at, 3.0);
    // The start of the two components takes one frame that takes no time; after it, each frame
    // ends a wait or fires the timer.
    EXPECT_EQ(deltas, (std::vector<float>{0.0f, 0.5f, 0.5f, 2.0f}));
}

TEST(VirtualClock, AConditionResumesWhereTheFramesBringIt) {
    struct Setter : Component {
        bool flag = false;
        // Timers fire after the routines' pass: the watcher is not looked at again in this frame.
        void SetAt(float at) {
            Invoke("Set", [this] { flag = true; }, at);
        }
    };
    struct Case {
        const char* name;
        float otherWait; // a wait that begins as the flag is set (at 1.0), or none (negative)
        double seenAt;
    };
    const Case cases[] = {
        {"a wait begins as the flag is set", 0.5f, 1.0},
        {"nothing begins as the flag is set", -1, 2.0},
    };
    for (const Case& c : cases) {
        TestDriver driver;
        auto go = GameObject::Create("go");
        auto* host = go->AddComponent<Host>();
        auto* setter = go->AddComponent<Setter>();
        Marks m;
        host->StartRoutine(Watcher(&setter->flag, &m));
        host->StartRoutine(Sleeper("late", 2.0f, -1, &m));
        if (c.otherWait >= 0)
            host->StartRoutine(Sleeper("other", 1.0f, c.otherWait, &m));
        setter->SetAt(1.0f);
        RunOut();
        bool seen = false;
        for (const Mark& x : m)
            if (x.what == "seen") {
                seen = true;
                EXPECT_EQ(x.at, c.seenAt) << c.name << ": " << Order(m);
            }
        EXPECT_TRUE(seen) << c.name << ": " << Order(m);
    }
}

} // namespace
} // namespace eng::test
