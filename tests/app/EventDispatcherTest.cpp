/*
 * Checks how eng::Handler compares and calls its targets, and how EventDispatcher adds, saves,
 * clears and walks handlers, also when a handler changes the list mid-walk or throws. Probes made
 * by the fixture append their names to one shared trace, so the order of calls is compared as a
 * list of strings. A failing handler is observed from outside through the tips raised on the
 * window registry, the error records in eng::Analytics and a LogCapture. Tests that run several
 * cases in one body have to empty these collections between cases.
 */
#include "src/app/EventDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "src/app/Debuger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/app/GameControl.h"
#include "src/app/UIManager.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/ResetClient.h"

namespace Devozaz {
namespace {

// The id used by most tests; Id - 1 and Id + 5 serve as other ids beside it.
constexpr int32_t Id = -60001;

// Records which handler ran, and lets each one act on the dispatcher while it runs.
struct Probe {
    // Not owned. Make points it at the fixture's dispatcher; a test with a dispatcher of its own
    // must redirect it, or the action changes the wrong list.
    EventDispatcher* d = nullptr;
    std::vector<std::string>* trace = nullptr;
    std::string name;
    // Runs after the name is recorded, so a handler that throws still shows in the trace. Left
    // empty, the probe just records.
    std::function<void(Probe&)> action;

    void Run(const eng::Objs&) {
        trace->push_back(name);
        if (action) action(*this);
    }
    // Same signature as Run, so two handlers on one probe can differ by method alone.
    void Other(const eng::Objs&) { trace->push_back(name + "'"); }
    // Builds a new handler on each call. Removing with a second H() works because handlers compare
    // by target and method. The probe must stay at its address while registered.
    eng::Handler H() { return eng::Handler(this, &Probe::Run); }
};

// Captures the floating tips and analytics reports of the failure guard.
class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        // The floating tips the player would see, raised on the window registry.
        eng::Ref<eng::GameObject> root = eng::GameObject::Create("GameControl");
        // StartUp is stopped before its first frame, so the managers it would bring up stay out of
        // these tests.
        root->AddComponent<GameControl>()->StopRoutine("StartUp");
        UIManager::instance()->AddEvent(UIManager::MessageInfo::HeadInfo, eng::Handler(this, &DispatcherTest::Tip));
        // A range of one id; its text reads "L-41461" in the tip that the failure test expects.
        test::SetNamedLanguageTexts(-41461, -41461);
        // Needed for a failure's text to reach the log; one test below turns it off to show the
        // difference.
        Debuger::EnableLog = true;
    }
    void TearDown() override {
        eng::World::Reset();
        testsupport::ResetClient();
    }
    // any_cast wants the exact types, so a tip sent with a const char* instead of a std::string
    // would throw here rather than be recorded.
    void Tip(const eng::Objs& o) { tips.push_back({std::any_cast<std::string>(o.at(0)), std::any_cast<bool>(o.at(1))}); }

    // Each probe has its own heap allocation, so the returned reference and the handlers built
    // from it survive when the vector grows. Names may repeat.
    Probe& Make(std::string name) {
        probes.push_back(std::make_unique<Probe>());
        Probe& p = *probes.back();
        p.d = &d;
        p.trace = &trace;
        p.name = std::move(name);
        return p;
    }

    EventDispatcher d;
    std::vector<std::string> trace;
    std::vector<std::unique_ptr<Probe>> probes;
    std::vector<std::pair<std::string, bool>> tips; // HeadInfo [text, same]
    // The error reports sent to the analytics service, each followed by an upload request.
    std::vector<std::pair<std::string, std::string>> Reports() const {
        // Pairs of the record's name, which is the event id as text, and the labelled body of the
        // report.
        std::vector<std::pair<std::string, std::string>> out;
        const auto& records = eng::Analytics::Records();
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].kind != eng::AnalyticsRecord::Kind::Error) continue;
            // An error at index 3 needs an upload at index 4. The size test comes first, so an
            // error that ends the list fails the check without reading past the end.
            EXPECT_TRUE(i + 1 < records.size() && records[i + 1].kind == eng::AnalyticsRecord::Kind::Upload);
            out.push_back({records[i].name, records[i].Param("text")});
        }
        return out;
    }
};

TEST(Handler, EqualWhenTargetAndMethodAreEqual) {
    Probe a, b;
    EXPECT_EQ(eng::Handler(&a, &Probe::Run), eng::Handler(&a, &Probe::Run));
    EXPECT_NE(eng::Handler(&a, &Probe::Run), eng::Handler(&b, &Probe::Run));
    EXPECT_NE(eng::Handler(&a, &Probe::Run), eng::Handler(&a, &Probe::Other));

    // Static, because the lambdas below are turned into plain function pointers by the unary plus
    // and so cannot capture a local.
    static int calls = 0;
    auto f = +[](const eng::Objs&) { ++calls; };
    auto g = +[](const eng::Objs&) { --calls; };
    EXPECT_EQ(eng::Handler(f), eng::Handler(f));
    EXPECT_NE(eng::Handler(f), eng::Handler(g));
    EXPECT_NE(eng::Handler(f), eng::Handler(&a, &Probe::Run));
    eng::Handler hf(f);
    hf({});
    EXPECT_EQ(calls, 1);
    // A free function has no target object and still counts as live, while a default-built handler
    // does not.
    EXPECT_EQ(eng::Handler(f).Target(), nullptr);
    EXPECT_TRUE(eng::Handler(f).IsLive());
    EXPECT_FALSE(eng::Handler().IsLive());
    const eng::Handler lambda([](const eng::Objs& o) { calls += static_cast<int>(o.size()); });
    lambda({std::any(1), std::any(2)});
    // 1 from the call through hf, plus 2 for the two arguments passed to the lambda.
    EXPECT_EQ(calls, 3);
}

// Duplicates are checked in the live and the saved list separately: the second call adds nothing
// to the first list but starts the other, and the third finds the handler in both.
TEST_F(DispatcherTest, AddKeepsOneEntryAndSavesIndependently) {
    Probe& a = Make("A");
    d.AddEvent(Id, a.H(), false);
    d.AddEvent(Id, a.H(), true); // already live, but not yet saved
    ASSERT_NE(d.Handlers(Id), nullptr);
    EXPECT_EQ(d.Handlers(Id)->size(), 1u);
    ASSERT_NE(d.SavedHandlers(Id), nullptr);
    EXPECT_EQ(d.SavedHandlers(Id)->size(), 1u);
    d.AddEvent(Id, a.H(), true);
    EXPECT_EQ(d.SavedHandlers(Id)->size(), 1u);
}

TEST_F(DispatcherTest, SavedHandlerRemovedIsBackAfterClearEventInOrder) {
    Probe& a = Make("A");
    Probe& b = Make("B");
    Probe& c = Make("C");
    d.AddEvent(Id, a.H(), true);
    d.AddEvent(Id, b.H(), false);
    d.AddEvent(Id, c.H(), true);
    d.AddEvent(-10004, b.H(), false);
    d.RemoveEvent(Id, a.H());
    d.RemoveEvent(Id, c.H());
    // The live list holds only B by now. Clearing drops it and puts back the saved list, A then C,
    // in the order they were added.
    d.ClearEvent();
    EXPECT_FALSE(d.HasEvent(-10004));
    d.DoEvent(Id);
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "C"}));
    // The restored list is a copy: removing from it leaves the saved list whole.
    d.RemoveEvent(Id, a.H());
    d.ClearEvent();
    EXPECT_EQ(d.Handlers(Id)->size(), 2u);
}

// Two ids are filled, so clearing just one of them would show in the count.
TEST_F(DispatcherTest, ClearEventWithoutSavedHandlersLeavesItEmpty) {
    Probe& a = Make("A");
    d.AddEvent(Id, a.H(), false);
    d.AddEvent(Id - 1, a.H(), false);
    d.ClearEvent();
    EXPECT_EQ(d.EventCount(), 0u);
}

TEST_F(DispatcherTest, RemovingTheLastHandlerRemovesTheId) {
    Probe& a = Make("A");
    Probe& b = Make("B");
    d.AddEvent(Id, a.H(), false);
    d.RemoveEvent(Id, b.H()); // not registered: ignored
    d.RemoveEvent(Id + 5, a.H());
    EXPECT_TRUE(d.HasEvent(Id));
    d.RemoveEvent(Id, a.H());
    EXPECT_FALSE(d.HasEvent(Id));
    // Dispatching an id that has no handlers left is a quiet no-op.
    d.DoEvent(Id);
    EXPECT_TRUE(trace.empty());

    d.AddEvent(Id, a.H(), false);
    d.AddEvent(Id, b.H(), false);
    // Without a handler argument the whole list goes at once.
    d.RemoveEvent(Id);
    d.DoEvent(Id);
    EXPECT_TRUE(trace.empty());
}

// The dispatch walk when handlers change the list of the id being dispatched.
TEST_F(DispatcherTest, WalkSelfRemoval) {
    Probe& a = Make("A");
    Probe& b = Make("B");
    Probe& c = Make("C");
    // A leaves index 0 and B slides into it. The walk must stay at 0 after such a change, or B
    // would be skipped.
    a.action = [](Probe& p) { p.d->RemoveEvent(Id, p.H()); };
    for (Probe* p : {&a, &b, &c}) d.AddEvent(Id, p->H(), false);
    d.DoEvent(Id);
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(DispatcherTest, WalkRemovalOfALaterHandlerRevisitsThePosition) {
    Probe& a = Make("A");
    Probe& b = Make("B");
    // Taking B out shortens the list from 2 to 1 while A runs at index 0, so that position is
    // called again. The second time B is already gone, the length stays 1 and the walk ends.
    a.action = [&b](Probe& p) { p.d->RemoveEvent(Id, b.H()); };
    d.AddEvent(Id, a.H(), false);
    d.AddEvent(Id, b.H(), false);
    d.DoEvent(Id);
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "A"}));
}

TEST_F(DispatcherTest, WalkReachesHandlersAddedDuringTheDispatch) {
    Probe& a = Make("A");
    Probe& b = Make("B");
    // Growing from 1 to 2 entries also repeats position 0. A's second AddEvent is a duplicate that
    // adds nothing, so the walk then moves on to B.
    a.action = [&b](Probe& p) { p.d->AddEvent(Id, b.H(), false); };
    d.AddEvent(Id, a.H(), false);
    d.DoEvent(Id);
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "A", "B"}));
}

TEST_F(DispatcherTest, WalkEndsWhenAHandlerRemovesTheWholeId) {
    Probe& a = Make("A");
    Probe& b = Make("B");
    // Here the list itself is gone, not merely shorter, so there is no position to revisit and B
    // does not run.
    a.action = [](Probe& p) { p.d->RemoveEvent(Id); };
    d.AddEvent(Id, a.H(), false);
    d.AddEvent(Id, b.H(), false);
    d.DoEvent(Id);
    EXPECT_EQ(trace, (std::vector<std::string>{"A"}));
}

TEST_F(DispatcherTest, WalkPassesTheArguments) {
    Probe& a = Make("A");
    int seen = 0;
    a.action = [&seen](Probe&) { ++seen; };
    d.AddEvent(Id, eng::Handler(&a, &Probe::Run), false);
    // Static for the same reason as the counter in the handler test: the lambda becomes a function
    // pointer and cannot capture.
    static int value = 0;
    d.AddEvent(Id, eng::Handler(+[](const eng::Objs& o) { value = std::any_cast<int>(o.at(0)); }), false);
    d.DoEvent(Id, {std::any(1)});
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(value, 1);
}

TEST_F(DispatcherTest, OrdinaryFailureShowsTheTipAndTheWalkGoesOn) {
    eng::LogCapture log;
    Probe& a = Make("A");
    Probe& b = Make("B");
    a.action = [](Probe&) { throw std::out_of_range("index 7 past the end"); };
    d.AddEvent(-89998, a.H(), false);
    d.AddEvent(-89998, b.H(), false);
    EXPECT_NO_THROW(d.DoEvent(-89998));
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], std::make_pair(std::string("L-41461"), false));
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "-89998");
    const std::string& r = reports[0].second;
    // Every label, each ending its line, in order.
    size_t at = 0;
    for (const char* label : {"StackTrace--->", "Message--->index 7 past the end\n", "Source--->", "TargetSite--->",
                              "InnerException--->", "type--->std::out_of_range\n",
                              "toString--->std::out_of_range: index 7 past the end\n"}) {
        // Searching on from the previous hit makes a label that comes too early in the text fail
        // the test.
        size_t found = r.find(label, at);
        ASSERT_NE(found, std::string::npos) << label;
        at = found;
    }
    // Seven labels and exactly seven line ends, so no value, not even the stack trace, may contain
    // a line break of its own.
    EXPECT_EQ(std::count(r.begin(), r.end(), '\n'), 7);
    EXPECT_TRUE(log.Contains("index 7 past the end"));
}

// Engine errors stop the dispatch and reach the caller after being logged and reported; other
// failures do not.
struct FailureCase {
    const char* name;
    std::function<void()> fail;
    // When true, DoEvent throws, the second handler does not run and no tip appears. When false,
    // the tip is shown and the walk goes on.
    bool reachesCaller;
};

TEST_F(DispatcherTest, FailureKinds) {
    // The first three are all caught below as eng::EngineError. The thrown 42 has no what() to
    // ask, and must still produce a report and a tip.
    const std::vector<FailureCase> cases = {
        {"null reference", [] { throw eng::NullReferenceError("null handle"); }, true},
        {"destroyed object", [] { throw eng::MissingReferenceError("destroyed"); }, true},
        {"other engine error", [] { throw eng::EngineError("engine"); }, true},
        {"runtime error", [] { throw std::runtime_error("bad row"); }, false},
        {"not an exception", [] { throw 42; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A dispatcher per case, since the fixture's own would still hold the handlers of earlier
        // cases.
        EventDispatcher disp;
        trace.clear();
        tips.clear();
        eng::Analytics::Clear();
        eng::LogCapture log;
        Probe& a = Make("A");
        Probe& b = Make("B");
        a.d = &disp;
        a.action = [&c](Probe&) { c.fail(); };
        disp.AddEvent(Id, a.H(), false);
        disp.AddEvent(Id, b.H(), false);
        bool thrown = false;
        // Another kind of exception that escaped DoEvent would pass this catch and fail the test
        // instead of setting thrown.
        try {
            disp.DoEvent(Id);
        } catch (const eng::EngineError&) {
            thrown = true;
        }
        EXPECT_EQ(thrown, c.reachesCaller);
        EXPECT_EQ(Reports().size(), 1u);
        EXPECT_EQ(log.Count(""), 1u); // the failure's text, at error level
        EXPECT_EQ(tips.size(), c.reachesCaller ? 0u : 1u);
        const std::vector<std::string> ran = c.reachesCaller ? std::vector<std::string>{"A"}
                                                             : std::vector<std::string>{"A", "B"};
        EXPECT_EQ(trace, ran);
    }
}

// The walk calls each handler where it lies in the list: one that moves or frees its own entry
// (removing itself, or adding handlers until the list is reallocated) and then fails is still
// reported as itself, and the walk goes on behind it.
TEST_F(DispatcherTest, AFailingHandlerThatMovedItsOwnEntryIsReportedAsItself) {
    struct Case {
        const char* name;
        bool removesItself;
        int adds; // other handlers it adds to its id before failing
    };
    const Case cases[] = {{"removes itself", true, 0}, {"adds until the list moves", false, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventDispatcher disp;
        trace.clear();
        eng::Analytics::Clear();
        Probe& a = Make("A");
        Probe& b = Make("B");
        // Separate probes, because adding one handler repeatedly would be refused as a duplicate
        // and the list would not grow.
        std::vector<Probe*> added;
        for (int k = 0; k < c.adds; ++k)
            added.push_back(&Make("N"));
        a.d = &disp;
        // Makes A act once. Should the walk come back to its position after the change, that call
        // must not add again or produce a second report.
        bool failed = false;
        // Refers to locals of this round, so it may run only within the round; disp, which calls
        // it, ends with the same round.
        a.action = [&](Probe& p) {
            if (failed)
                return;
            failed = true;
            if (c.removesItself)
                p.d->RemoveEvent(Id, p.H());
            for (Probe* n : added)
                p.d->AddEvent(Id, n->H(), false);
            throw std::runtime_error("after moving");
        };
        disp.AddEvent(Id, a.H(), false);
        disp.AddEvent(Id, b.H(), false);
        disp.DoEvent(Id);
        const auto reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        // The report names the type of the handler's target, which has to be known even though the
        // list entry was moved or freed before the throw.
        EXPECT_NE(reports[0].second.find("TargetSite--->Devozaz::(anonymous namespace)::Probe handler\n"),
                  std::string::npos)
            << reports[0].second;
        // B stood right behind A: it must be neither skipped nor called twice.
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "B"), 1);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "N"), c.adds);
    }
}

TEST_F(DispatcherTest, FailureLogIsSilentWithTheLogSwitchOff) {
    // The switch mutes the log alone; the report and the tip still go out.
    Debuger::EnableLog = false;
    eng::LogCapture log;
    Probe& a = Make("A");
    a.action = [](Probe&) { throw std::runtime_error("quiet"); };
    d.AddEvent(Id, a.H(), false);
    d.DoEvent(Id);
    EXPECT_FALSE(log.Contains("quiet"));
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(tips.size(), 1u);
}

} // namespace
} // namespace Devozaz
