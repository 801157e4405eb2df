// Order of the component hooks, destroys in the middle of a frame, and activity propagation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/TestDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace eng::test {
namespace {

// Runs short scenarios in which probes append their hook calls to a Journal, then compares it with
// the exact sequence expected. Two parameter tables pair a scenario with its hooks: one covers
// creation, start, update and destruction, the other changes of the active flag in a three-object
// tree. Single tests in between let a hook or a destructor destroy, create or throw while a frame,
// a destroy or a world reset is under way. Where a test has a journal, it is declared ahead of the
// driver, and it is often cleared after the setup so that only the step under test is compared.
struct OrderCase {
    const char* name;
    // Runs the scenario; returns nothing, everything goes to the journal.
    std::function<void(TestDriver&, Journal&)> run;
    // Compared entry by entry, so a missing, extra or swapped hook fails the case. The "--"
    // entries are pushed by the scenario to show which call caused which hooks.
    Journal expected;
};

class LifecycleOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LifecycleOrder, HooksRunInTheDocumentedOrder) {
    Journal journal;
    TestDriver driver;
    GetParam().run(driver, journal);
    // Compared while the driver still lives, so hooks that its reset runs for surviving objects
    // are not part of the expected list.
    EXPECT_EQ(journal, GetParam().expected);
}

// Destroys its own object from Update, at once or at the end of the frame.
class SelfDestroyer : public Probe {
public:
    SelfDestroyer(Journal* j, bool immediate) : Probe("S", j), immediate(immediate) {}
    // True runs the destroy hooks inside the call, false leaves them until after LateUpdate of the
    // same frame.
    bool immediate;

protected:
    void Update() override {
        Probe::Update();
        if (immediate)
            DestroyImmediate(gameObject());
        else
            Destroy(gameObject());
        // The place of this entry shows whether the destroy hooks ran before the call returned. It
        // is written by a component already destroyed, so even an immediate destroy must leave the
        // memory valid until Update is done.
        Note("after");
    }
};

// The last argument names each test after its case, so the names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleOrder,
    ::testing::Values(
        OrderCase{"AddedToActiveObject",
                  [](TestDriver& d, Journal& j) {
                      auto go = GameObject::Create("go");
                      // Awake and OnEnable run inside AddComponent, ahead of the first marker.
                      // Start waits for the first frame and does not come again in the second.
                      go->AddComponent<Probe>("A", &j);
                      j.push_back("--");
                      d.Step();
                      j.push_back("--");
                      d.Step();
                  },
                  {"A.Awake", "A.OnEnable", "--", "A.Start", "A.Update", "A.LateUpdate", "--", "A.Update",
                   "A.LateUpdate"}},
        OrderCase{"AddedToInactiveObjectWaitsForActivation",
                  [](TestDriver& d, Journal& j) {
                      auto go = GameObject::Create("go");
                      go->SetActive(false);
                      go->AddComponent<Probe>("A", &j);
                      // Leaves no entry: on an inactive object not even Awake has run, and the
                      // expected list opens with the marker.
                      d.Step();
                      j.push_back("--");
                      // Activation runs Awake and OnEnable before it returns; Start still waits
                      // for the next step.
                      go->SetActive(true);
                      j.push_back("--");
                      d.Step();
                  },
                  {"--", "A.Awake", "A.OnEnable", "--", "A.Start", "A.Update", "A.LateUpdate"}},
        OrderCase{"DisabledBeforeFirstFrameStartsWhenEnabled",
                  [](TestDriver& d, Journal& j) {
                      auto go = GameObject::Create("go");
                      auto* a = go->AddComponent<Probe>("A", &j);
                      // OnDisable follows at once, and the step below adds nothing: Start is held
                      // back, not lost. Once enabled again, the component gets OnEnable and Start
                      // but no second Awake.
                      a->SetEnabled(false);
                      d.Step();
                      j.push_back("--");
                      a->SetEnabled(true);
                      d.Step();
                  },
                  {"A.Awake", "A.OnEnable", "A.OnDisable", "--", "A.OnEnable", "A.Start", "A.Update",
                   "A.LateUpdate"}},
        OrderCase{"ComponentsRunInOrderOfAddition",
                  [](TestDriver& d, Journal& j) {
                      auto go = GameObject::Create("go");
                      auto other = GameObject::Create("other");
                      // Additions alternate between two objects to show that the order is the
                      // world's, A, B, C, and not object by object. Each phase also finishes for
                      // all three before the next one begins.
                      go->AddComponent<Probe>("A", &j);
                      other->AddComponent<Probe>("B", &j);
                      go->AddComponent<Probe>("C", &j);
                      j.clear();
                      d.Step();
                  },
                  {"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate",
                   "B.LateUpdate", "C.LateUpdate"}},
        OrderCase{"DestroyTakesEffectAtTheEndOfTheFrame",
                  [](TestDriver& d, Journal& j) {
                      auto go = GameObject::Create("go");
                      go->AddComponent<SelfDestroyer>(&j, false);
                      d.Step();
                      // A second frame proves the end: S.Update appears only once in the expected
                      // list.
                      d.Step();
                  },
                  {"S.Awake", "S.OnEnable", "S.Start", "S.Update", "S.after", "S.LateUpdate", "S.OnDisable",
                   "S.OnDestroy"}},
        OrderCase{"DestroyImmediateRunsHooksBeforeReturning",
                  [](TestDriver& d, Journal& j) {
                      auto go = GameObject::Create("go");
                      // With the immediate destroy, LateUpdate of the same frame is skipped,
                      // unlike in the case above.
                      go->AddComponent<SelfDestroyer>(&j, true);
                      d.Step();
                      d.Step();
                  },
                  {"S.Awake", "S.OnEnable", "S.Start", "S.Update", "S.OnDisable", "S.OnDestroy", "S.after"}},
        OrderCase{"DestroyOfTreeDisablesAllThenDestroysParentsFirst",
                  [](TestDriver& d, Journal& j) {
                      auto root = GameObject::Create("root");
                      auto child = GameObject::Create("child", root);
                      root->AddComponent<Probe>("R", &j);
                      child->AddComponent<Probe>("C", &j);
                      j.clear();
                      // OnDisable goes through the whole tree before the first OnDestroy, so when
                      // R is told of its destruction C is already disabled.
                      GameObject::DestroyImmediate(root);
                  },
                  {"R.OnDisable", "C.OnDisable", "R.OnDestroy", "C.OnDestroy"}},
        OrderCase{"NeverAwokenComponentGetsNoDestroyHook",
                  [](TestDriver& d, Journal& j) {
                      auto go = GameObject::Create("go");
                      go->SetActive(false);
                      go->AddComponent<Probe>("A", &j);
                      // Awake never ran, so there is nothing to pair with OnDisable or OnDestroy
                      // and the journal stays empty.
                      GameObject::DestroyImmediate(go);
                  },
                  {}},
        OrderCase{"DestroyingOneComponentLeavesTheOthers",
                  [](TestDriver& d, Journal& j) {
                      auto go = GameObject::Create("go");
                      auto* a = go->AddComponent<Probe>("A", &j);
                      go->AddComponent<Probe>("B", &j);
                      d.Step();
                      j.clear();
                      // A still takes part in the whole next frame and gets its destroy hooks at
                      // the end of it. The second step then shows B running alone.
                      Object::Destroy(a);
                      d.Step();
                      d.Step();
                  },
                  {"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "A.OnDisable", "A.OnDestroy",
                   "B.Update", "B.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- destroys and additions while the frame iterates ----

class Killer : public Component {
public:
    // Belongs to the component that it may destroy, so a callback that kills its own object relies
    // on the component not being freed while Update runs.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // Tests run a first frame with no callback set, and calling an empty std::function would
        // throw.
        if (onUpdate)
            onUpdate();
    }
};

TEST(LifecycleIteration, ComponentDestroyedLaterInTheListIsNotUpdated) {
    Journal j; // outlives the driver, whose reset still writes to it
    TestDriver driver;
    auto go = GameObject::Create("go");
    // Added before the probe, so in each frame it updates first and the victim is gone before its
    // turn.
    auto* killer = go->AddComponent<Killer>();
    auto victim = GameObject::Create("victim");
    victim->AddComponent<Probe>("V", &j);
    driver.Step();
    j.clear();
    killer->onUpdate = [victim] { GameObject::DestroyImmediate(victim); };
    driver.Step();
    EXPECT_EQ(j, (Journal{"V.OnDisable", "V.OnDestroy"}));
    EXPECT_FALSE(victim);
    // Further frames must not trip over the removed entry; in the end only "go" is left.
    driver.Step(3);
    EXPECT_EQ(World::Current().ObjectCount(), 1u);
}

TEST(LifecycleIteration, ObjectDestroyingItselfSkipsItsLaterComponents) {
    Journal j; // outlives the driver, whose reset still writes to it
    TestDriver driver;
    auto go = GameObject::Create("go");
    auto* killer = go->AddComponent<Killer>();
    go->AddComponent<Probe>("P", &j);
    driver.Step();
    j.clear();
    // The probe comes after the killer on the same object. It gets its destroy hooks but neither
    // Update nor LateUpdate in that frame.
    killer->onUpdate = [go] { GameObject::DestroyImmediate(go); };
    driver.Step();
    EXPECT_EQ(j, (Journal{"P.OnDisable", "P.OnDestroy"}));
}

TEST(LifecycleIteration, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal j; // outlives the driver, whose reset still writes to it
    TestDriver driver;
    auto go = GameObject::Create("go");
    auto* killer = go->AddComponent<Killer>();
    driver.Step();
    bool added = false;
    // The flag limits this to one probe, although the callback runs in each later frame too.
    killer->onUpdate = [&j, &added, go] {
        if (!added)
            go->AddComponent<Probe>("N", &j);
        added = true;
    };
    driver.Step();
    // The new probe is awake at once but sits out the rest of the frame, LateUpdate included.
    // Start comes first in the next step.
    EXPECT_EQ(j, (Journal{"N.Awake", "N.OnEnable"}));
    driver.Step();
    EXPECT_EQ(j, (Journal{"N.Awake", "N.OnEnable", "N.Start", "N.Update", "N.LateUpdate"}));
}

// Destroys its parent from OnDisable while the child is itself being destroyed.
class ParentKiller : public Component {
protected:
    // The parent's destroy reaches the child again while the child's own destroy is still on the
    // stack, so neither may be carried out twice.
    void OnDisable() override { GameObject::DestroyImmediate(gameObject()->parent()); }
};

class Spawner : public Component {
protected:
    // Created without a parent, so the new object is a root and not part of the tree being torn
    // down.
    void OnDestroy() override { GameObject::Create("spawned"); }
};

TEST(LifecycleIteration, HooksThatDestroyOrCreateDuringADestroyAreSafe) {
    TestDriver driver;
    auto root = GameObject::Create("root");
    auto mid = GameObject::Create("mid", root);
    auto leaf = GameObject::Create("leaf", mid);
    leaf->AddComponent<ParentKiller>();
    root->AddComponent<Spawner>();
    // Destroying leaf takes mid along through the hook. Root is not above the hook's reach by more
    // than one level and must survive.
    GameObject::DestroyImmediate(leaf);
    EXPECT_FALSE(leaf);
    EXPECT_FALSE(mid);
    EXPECT_TRUE(root);
    GameObject::DestroyImmediate(root);
    // A frame after the nested destroys shows that the spawned object is properly registered and
    // the only one left.
    driver.Step();
    EXPECT_TRUE(driver.Find("spawned"));
    EXPECT_EQ(World::Current().ObjectCount(), 1u);
}

// Freed with the world's list of pending calls: makes an object, which asks for the current world.
struct MakesAnObjectWhenFreed {
    bool* made;
    // Create works on the current world, so the old world must already have been replaced when its
    // last members are freed.
    ~MakesAnObjectWhenFreed() {
        GameObject::Create("made while freed");
        *made = true;
    }
};

// Its destructor, run when a reset frees the destroyed objects, leaves a new object behind with a
// pending call, whose state goes only with the old world's own members.
class LeavesACallBehind : public Component {
public:
    bool* made = nullptr;
    // The pointer must be set before the reset, because this destructor only passes it on.
    ~LeavesACallBehind() override {
        auto keep = std::make_shared<MakesAnObjectWhenFreed>(made);
        // The local pointer ends here, leaving the copy in the pending call as the last owner. The
        // test steps no frame, so the call is still waiting when the old world goes.
        GameObject::Create("left behind")->AddComponent<Host>()->Invoke("later", [keep] {}, 1.0f);
    }
};

TEST(LifecycleIteration, WhatTheOldWorldFreesLastFindsTheFreshWorldAtAReset) {
    bool made = false;
    GameObject::Create("go")->AddComponent<LeavesACallBehind>()->made = &made;
    // There is no driver in this test; the reset alone sets off the chain from component
    // destructor to pending call to new object.
    World::Reset();
    ASSERT_TRUE(made);
    std::vector<GameObject*> roots = World::Current().RootObjects();
    // Exactly one root: "left behind" went with the old world, and the object made last landed in
    // the new one.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "made while freed");
    // Empties the fresh world, so the object does not linger for a later test in the same process.
    World::Reset();
}

TEST(LifecycleIteration, HookExceptionIsLoggedAndTheFrameGoesOn) {
    Journal j; // outlives the driver, whose reset still writes to it
    TestDriver driver;
    auto go = GameObject::Create("go");
    auto* killer = go->AddComponent<Killer>();
    go->AddComponent<Probe>("P", &j);
    killer->onUpdate = [] { throw std::runtime_error("boom"); };
    LogCapture log;
    driver.Step();
    EXPECT_TRUE(log.Contains("Update of 'go' failed: boom"));
    // The probe was added after the throwing component. Its LateUpdate as the last entry shows
    // that the frame went on to its later phase.
    EXPECT_EQ(j.back(), "P.LateUpdate");
}

// ---- active in hierarchy ----

struct ActiveCase {
    const char* name;
    std::function<void(GameObject& r, GameObject& a, GameObject& b)> change;
    bool r, a, b; // activeInHierarchy afterwards
    // Only the hooks caused by the change itself, in order; those of the setup are cleared
    // beforehand.
    Journal hooks;
};

class ActivePropagation : public ::testing::TestWithParam<ActiveCase> {};

// Tree r/a/b, each with a probe named after it.
TEST_P(ActivePropagation, FlagsAndHooksFollowTheTree) {
    Journal j; // outlives the driver, whose reset still writes to it
    TestDriver driver;
    auto r = GameObject::Create("r");
    auto a = GameObject::Create("a", r);
    auto b = GameObject::Create("b", a);
    // A spare root outside the tree, looked up by name in the reparenting case. It has no probe
    // and so leaves no entries.
    GameObject::Create("x");
    r->AddComponent<Probe>("r", &j);
    a->AddComponent<Probe>("a", &j);
    b->AddComponent<Probe>("b", &j);
    // Lets the probes start, so that the change acts on components that are already running.
    driver.Step();
    j.clear();
    GetParam().change(*r, *a, *b);
    EXPECT_EQ(r->activeInHierarchy(), GetParam().r);
    EXPECT_EQ(a->activeInHierarchy(), GetParam().a);
    EXPECT_EQ(b->activeInHierarchy(), GetParam().b);
    EXPECT_EQ(j, GetParam().hooks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivePropagation,
    ::testing::Values(
        ActiveCase{"DeactivateRoot", [](GameObject& r, GameObject&, GameObject&) { r.SetActive(false); }, false, false, false,
                   {"r.OnDisable", "a.OnDisable", "b.OnDisable"}},
        ActiveCase{"DeactivateMiddle", [](GameObject&, GameObject& a, GameObject&) { a.SetActive(false); }, true, false, false,
                   {"a.OnDisable", "b.OnDisable"}},
        ActiveCase{"SetActiveTwiceIsOneChange",
                   [](GameObject&, GameObject& a, GameObject&) {
                       a.SetActive(false);
                       // The flag already has this value, so no second round of hooks follows.
                       a.SetActive(false);
                   },
                   true, false, false, {"a.OnDisable", "b.OnDisable"}},
        ActiveCase{"ReactivatedRootLeavesInactiveChildAlone",
                   [](GameObject& r, GameObject& a, GameObject&) {
                       a.SetActive(false);
                       r.SetActive(false);
                       // Only r is enabled again. The own flag of a is still false, which keeps b
                       // off as well.
                       r.SetActive(true);
                   },
                   true, false, false, {"a.OnDisable", "b.OnDisable", "r.OnDisable", "r.OnEnable"}},
        ActiveCase{"ChildActivatedUnderInactiveParentStaysInactive",
                   [](GameObject& r, GameObject&, GameObject& b) {
                       r.SetActive(false);
                       b.SetActive(false);
                       // b's own flag goes off and on again, but with r off its state in the
                       // hierarchy never changes and no hook runs.
                       b.SetActive(true);
                   },
                   false, false, false, {"r.OnDisable", "a.OnDisable", "b.OnDisable"}},
        ActiveCase{"ReparentUnderInactiveObjectDisables",
                   [](GameObject&, GameObject&, GameObject& b) {
                       auto x = GameObject::Find("x");
                       x->SetActive(false);
                       // b stays active in itself and turns off only through its new parent, with
                       // a single OnDisable.
                       b.SetParent(x);
                   },
                   true, true, false, {"b.OnDisable"}},
        ActiveCase{"ReparentToRootEnables",
                   [](GameObject&, GameObject& a, GameObject& b) {
                       a.SetActive(false);
                       // b was off only because of a. As a root its own flag decides, so it is
                       // enabled again.
                       b.SetParent(nullptr);
                   },
                   true, false, true, {"a.OnDisable", "b.OnDisable", "b.OnEnable"}},
        ActiveCase{"DisabledComponentGetsNoHookOnDeactivation",
                   [](GameObject& r, GameObject& a, GameObject&) {
                       // Disabling the component logs a.OnDisable first. When r goes off the walk
                       // then reports r and b but passes over a, which has already had its hook.
                       a.GetComponent<Probe>()->SetEnabled(false);
                       r.SetActive(false);
                   },
                   false, false, false, {"a.OnDisable", "r.OnDisable", "b.OnDisable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ActivePropagationUpdates, InactiveComponentsAreNotUpdated) {
    Journal j; // outlives the driver, whose reset still writes to it
    TestDriver driver;
    auto r = GameObject::Create("r");
    auto c = GameObject::Create("c", r);
    auto* probe = c->AddComponent<Probe>("c", &j);
    driver.Step(2);
    r->SetActive(false);
    // None of these five frames may count: two updates before and one after give 3 in the end.
    driver.Step(5);
    EXPECT_EQ(probe->updates, 2);
    EXPECT_FALSE(probe->isActiveAndEnabled());
    r->SetActive(true);
    driver.Step();
    EXPECT_EQ(probe->updates, 3);
}

// Deactivates a sibling from OnEnable: the flags seen by the sibling's hooks must stay coherent.
class SiblingSwitch : public Component {
public:
    Ref<GameObject> sibling;

protected:
    void OnEnable() override {
        // Still empty when AddComponent runs this hook for the first time, since the test assigns
        // the sibling only afterwards. The switch therefore acts on the later activation of the
        // parent.
        if (sibling)
            sibling->SetActive(false);
    }
};

TEST(ActivePropagationUpdates, HookChangingAnotherObjectDuringActivation) {
    Journal j; // outlives the driver, whose reset still writes to it
    TestDriver driver;
    auto r = GameObject::Create("r");
    auto a = GameObject::Create("a", r);
    auto b = GameObject::Create("b", r);
    b->AddComponent<Probe>("b", &j);
    a->AddComponent<SiblingSwitch>()->sibling = b;
    r->SetActive(false);
    b->SetActive(true); // b is already active in itself; a's hook will turn it off
    j.clear();
    // a was created first and is enabled first, and its hook clears b's flag while the activation
    // of r is still going through the children.
    r->SetActive(true);
    EXPECT_FALSE(b->activeInHierarchy());
    // b never became enabled: its flag was cleared before its turn came.
    EXPECT_EQ(j, (Journal{}));
}

} // namespace
} // namespace eng::test
