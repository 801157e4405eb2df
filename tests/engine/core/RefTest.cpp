// Handles: null, destroyed, reused slots, conversions.
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/backend/TestDriver.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace eng::test {
namespace {

// Never added to an object; it gives the cast test a component type that has to fail.
class Other : public Component {};

// A handle that was never set throws NullReferenceError, while one whose object is gone throws
// MissingReferenceError, as the tests below check.
TEST(Ref, NullHandleReadsNullAndThrowsNullReference) {
    Ref<GameObject> r;
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.IsNull());
    EXPECT_EQ(r.Get(), nullptr);
    EXPECT_TRUE(r == nullptr);
    EXPECT_THROW(r->name(), NullReferenceError);
    EXPECT_THROW(*r, NullReferenceError);
}

struct DeadCase {
    const char* name;
    bool immediate;
    bool destroyParent; // destroy the parent instead of the object itself
};

// The four cases cross when the destruction happens, at once or at the end of the frame, with what
// is destroyed, the object or its parent.
class RefAfterDestroy : public ::testing::TestWithParam<DeadCase> {};

TEST_P(RefAfterDestroy, ReadsNullAndThrowsMissingReference) {
    TestDriver driver;
    auto parent = GameObject::Create("parent");
    auto go = GameObject::Create("go", parent);
    Ref<Host> comp = go->AddComponent<Host>();
    // With destroyParent set, go and comp are never passed to a destroy call, so they must die
    // along with the parent.
    Ref<GameObject> target = GetParam().destroyParent ? parent : go;
    if (GetParam().immediate) {
        GameObject::DestroyImmediate(target);
    } else {
        GameObject::Destroy(target);
        // Still there until the end of the frame.
        EXPECT_TRUE(go);
        EXPECT_TRUE(comp);
        driver.Step();
    }
    for (bool alive : {static_cast<bool>(go), static_cast<bool>(comp)})
        EXPECT_FALSE(alive);
    // IsNull stays false for a dead handle, which did once point at an object, although bool and
    // the comparison with nullptr treat it as null.
    EXPECT_FALSE(go.IsNull());
    EXPECT_TRUE(go == nullptr);
    EXPECT_THROW(go->name(), MissingReferenceError);
    EXPECT_THROW(comp->gameObject(), MissingReferenceError);
    // Both are engine errors, which handler guards treat apart from other failures.
    EXPECT_THROW(go->SetActive(true), EngineError);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefAfterDestroy,
                         ::testing::Values(DeadCase{"Immediate", true, false}, DeadCase{"EndOfFrame", false, false},
                                           DeadCase{"ParentImmediate", true, true},
                                           DeadCase{"ParentEndOfFrame", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ref, ReusedSlotNeverRevivesAnOldHandle) {
    TestDriver driver;
    auto first = GameObject::Create("first");
    uint32_t slot = first.slot();
    GameObject::DestroyImmediate(first);
    // The freed slot is handed to the next object; make sure this test really sees a reuse.
    auto second = GameObject::Create("second");
    ASSERT_EQ(second.slot(), slot);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    // Both handles carry the same slot number, so equality has to look at more than the slot.
    EXPECT_NE(first, second);
    EXPECT_THROW(first->name(), MissingReferenceError);
    // Many generations later the first handle is still dead.
    for (int i = 0; i < 100; ++i) {
        GameObject::DestroyImmediate(second);
        second = GameObject::Create("again");
    }
    EXPECT_FALSE(first);
    EXPECT_EQ(second->name(), "again");
}

TEST(Ref, HandlesFromAnEarlierWorldStayDead) {
    Ref<GameObject> old;
    {
        TestDriver driver;
        old = GameObject::Create("old");
        ASSERT_TRUE(old);
    }
    TestDriver driver;
    // Ten new objects give the second world a chance to fill the slot that old names, which must
    // not bring it back to life.
    for (int i = 0; i < 10; ++i)
        GameObject::Create("new");
    EXPECT_FALSE(old);
}

TEST(Ref, ConversionsAndCasts) {
    TestDriver driver;
    auto go = GameObject::Create("go");
    Host* host = go->AddComponent<Host>();
    Ref<Host> typed = host;
    Ref<Component> base = typed;
    Ref<Object> object = base;
    EXPECT_EQ(base.Get(), host);
    EXPECT_EQ(object.Get(), host);
    EXPECT_EQ(RefCast<Host>(base).Get(), host);
    // A cast to a type the component does not have gives a handle that reads as null instead of
    // throwing.
    EXPECT_FALSE(RefCast<Other>(base));
    EXPECT_EQ(Ref<Component>(typed), base);
    EXPECT_EQ(go->Self(), go);
    EXPECT_EQ(host->SelfRef(), base);

    // Both entries name the same component, so they must hash alike and compare equal for the set
    // to keep one.
    std::unordered_set<Ref<Component>> set{base, Ref<Component>(host)};
    EXPECT_EQ(set.size(), 1u);

    // A handle made from an object already destroyed is not alive.
    GameObject* raw = go.Get();
    GameObject::DestroyImmediate(go);
    EXPECT_FALSE(Ref<GameObject>(raw));
}

TEST(Ref, InstanceIdsAreNeverReused) {
    TestDriver driver;
    auto a = GameObject::Create("a");
    int32_t id = a->GetInstanceID();
    GameObject::DestroyImmediate(a);
    auto b = GameObject::Create("b");
    // b can land in the slot a left, as the reuse test shows, so an id taken from the slot number
    // alone would repeat.
    EXPECT_NE(b->GetInstanceID(), id);
}

} // namespace
} // namespace eng::test
