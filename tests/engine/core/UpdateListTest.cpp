// The frame loop's update lists: which components are visited, in what order, and what a
// change made by one component's step does to the rest of the same pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/TestDriver.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace eng::test {
namespace {

// Runs a scenario step from its own Update, then journals it.
class Switcher : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate)
            onUpdate();
    }
};

// Only a late step, and a class that gets its Update from a base class.
class LateOnly : public Component {
public:
    explicit LateOnly(Journal* j) : journal(j) {}
    Journal* journal;

protected:
    void LateUpdate() override { journal->push_back("L.LateUpdate"); }
};

class Derived : public Probe {
public:
    using Probe::Probe;
};

struct Frame {
    TestDriver driver;
    Journal* journal = nullptr;
    Probe* a = nullptr;
    Switcher* s = nullptr;
    Probe* b = nullptr;
    Probe* c = nullptr;
};

struct ListCase {
    const char* name;
    // Sets the frame up after the first step (journal cleared), then steps and journals frames.
    std::function<void(Frame&)> run;
    Journal expected;
};

class UpdateList : public ::testing::TestWithParam<ListCase> {};

// Components are added in the order a, s, b, c, each on its own object.
TEST_P(UpdateList, KeepsTheOrderOfAddingThroughEveryChange) {
    Journal j; // outlives the driver, whose reset still writes to it
    Frame f;
    f.journal = &j;
    f.a = GameObject::Create("a")->AddComponent<Probe>("A", &j);
    f.s = GameObject::Create("s")->AddComponent<Switcher>();
    f.b = GameObject::Create("b")->AddComponent<Probe>("B", &j);
    f.c = GameObject::Create("c")->AddComponent<Probe>("C", &j);
    f.driver.Step();
    j.clear();
    GetParam().run(f);
    EXPECT_EQ(j, GetParam().expected);
}

void Step(Frame& f) {
    f.s->onUpdate = nullptr;
    f.journal->push_back("--");
    f.driver.Step();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateList,
    ::testing::Values(
        ListCase{"ReenabledComponentKeepsItsPlace",
                 [](Frame& f) {
                     f.a->SetEnabled(false);
                     Step(f);
                     f.a->SetEnabled(true);
                     f.journal->clear();
                     Step(f);
                 },
                 {"--", "A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}},
        ListCase{"ReactivatedObjectKeepsItsPlace",
                 [](Frame& f) {
                     f.b->gameObject()->SetActive(false);
                     Step(f);
                     f.b->gameObject()->SetActive(true);
                     f.journal->clear();
                     Step(f);
                 },
                 {"--", "A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}},
        ListCase{"EnabledByAnEarlierStepRunsInTheSamePass",
                 [](Frame& f) {
                     f.a->SetEnabled(false);
                     f.c->SetEnabled(false);
                     f.journal->clear();
                     f.s->onUpdate = [&f] {
                         f.a->SetEnabled(true); // its place is passed: next frame
                         f.c->SetEnabled(true); // still ahead: this frame
                     };
                     f.driver.Step();
                     Step(f);
                 },
                 {"A.OnEnable", "C.OnEnable", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                  "C.LateUpdate", "--", "A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                  "C.LateUpdate"}},
        ListCase{"DisabledByAnEarlierStepIsSkipped",
                 [](Frame& f) {
                     f.s->onUpdate = [&f] { f.b->SetEnabled(false); };
                     f.driver.Step();
                 },
                 {"A.Update", "B.OnDisable", "C.Update", "A.LateUpdate", "C.LateUpdate"}},
        ListCase{"DisabledAndEnabledAgainInOneStepRunsOnce",
                 [](Frame& f) {
                     f.s->onUpdate = [&f] {
                         f.a->SetEnabled(false);
                         f.a->SetEnabled(true);
                         f.c->SetEnabled(false);
                         f.c->SetEnabled(true);
                     };
                     f.driver.Step();
                 },
                 {"A.Update", "A.OnDisable", "A.OnEnable", "C.OnDisable", "C.OnEnable", "B.Update", "C.Update",
                  "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}},
        ListCase{"DestroyedByAnEarlierStepIsSkipped",
                 [](Frame& f) {
                     f.a->SetEnabled(false);
                     f.journal->clear();
                     bool once = false;
                     f.s->onUpdate = [&f, once]() mutable {
                         if (once) {
                             f.journal->push_back("S.again");
                             return;
                         }
                         once = true;
                         Object::DestroyImmediate(f.b);
                         // A comes back ahead of the walk and moves the entries while B's hole is
                         // open: the walk must go on at C, once.
                         f.a->SetEnabled(true);
                         GameObject::Create("d")->AddComponent<Probe>("D", f.journal);
                     };
                     f.driver.Step();
                     Step(f);
                 },
                 {"B.OnDisable", "B.OnDestroy", "A.OnEnable", "D.Awake", "D.OnEnable", "C.Update", "A.LateUpdate",
                  "C.LateUpdate", "--", "D.Start", "A.Update", "C.Update", "D.Update", "A.LateUpdate",
                  "C.LateUpdate", "D.LateUpdate"}},
        ListCase{"LateStepAloneAndInheritedStepsRun",
                 [](Frame& f) {
                     auto go = GameObject::Create("l");
                     go->AddComponent<LateOnly>(f.journal);
                     go->AddComponent<Derived>("E", f.journal);
                     go->AddComponent<Host>();
                     Object::DestroyImmediate(f.a);
                     Object::DestroyImmediate(f.b);
                     Object::DestroyImmediate(f.c);
                     f.journal->clear();
                     Step(f);
                     Step(f);
                 },
                 {"--", "E.Start", "E.Update", "L.LateUpdate", "E.LateUpdate", "--", "E.Update", "L.LateUpdate",
                  "E.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A class with neither step, its first component finding that out (one step, then the other)
// and then destroyed: no list keeps it, and the steps of the others go on.
class Stepless : public Component {};

TEST(UpdateListSteps, ComponentFoundSteplessAndDestroyedLeavesNoEntry) {
    Journal j;
    TestDriver driver;
    auto* quiet = GameObject::Create("q")->AddComponent<Stepless>();
    GameObject::Create("p")->AddComponent<Probe>("P", &j);
    driver.Step();
    driver.Step();
    Object::DestroyImmediate(quiet);
    GameObject::Create("q2")->AddComponent<Stepless>();
    j.clear();
    driver.Step();
    driver.Step();
    EXPECT_EQ(j, (Journal{"P.Update", "P.LateUpdate", "P.Update", "P.LateUpdate"}));
}

// The world's list of components is closed up only now and then: what a broadcast reaches after
// components went, below and past the point of closing up, is the rest in the order of adding.
TEST(UpdateListSteps, BroadcastReachesTheRestInOrderAfterComponentsWent) {
    for (int gone : {0, 10, 70, 99}) {
        Journal j;
        TestDriver driver;
        std::vector<Probe*> probes;
        for (int i = 0; i < 100; ++i)
            probes.push_back(GameObject::Create("p")->AddComponent<Probe>(std::to_string(i), &j));
        driver.Step();
        std::vector<bool> destroyed(100, false);
        for (int k = 0; k < gone; ++k) {
            const size_t i = static_cast<size_t>(k * 100 / gone); // spread over the list
            destroyed[i] = true;
            Object::Destroy(probes[i]);
        }
        driver.Step();
        j.clear();
        World::Current().BroadcastApplicationPause(true);
        Journal expected;
        for (size_t i = 0; i < 100; ++i)
            if (!destroyed[i])
                expected.push_back(std::to_string(i) + ".Pause");
        EXPECT_EQ(j, expected) << gone << " gone";
    }
}

} // namespace
} // namespace eng::test
