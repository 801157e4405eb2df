// The object tree: finding, ordering, reparenting, transforms, components and messages.
#include <gtest/gtest.h>

#include "tests/support/ExpectNear.h"
#include "engine/backend/TestDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace eng::test {
namespace {

using testsupport::ExpectNear;

// Builds small object trees under a TestDriver and checks what they report afterwards: lookup by
// name or path, sibling order, ownership after reparenting, world and local transforms, component
// queries and message delivery. FindTest sets up one tree afresh for each of its cases, while the
// other tests build their own after declaring the driver. ChildNames flattens the children into
// names, so an order check compares the whole list at once. A Ref tested as a boolean tells
// whether its object is still alive.
std::vector<std::string> ChildNames(const GameObject& o) {
    std::vector<std::string> out;
    for (int i = 0; i < o.ChildCount(); ++i)
        out.push_back(o.GetChild(i)->name());
    return out;
}

// Tree used by the find cases:
//   Root / Panel / Button          (Panel active)
//   Root / Hidden(inactive) / Deep
//   Other / Button
class FindTest : public ::testing::Test {
public:
    // Creation order matters: Root comes before Other, so a search for "Button" meets the one
    // under Panel first.
    void SetUp() override {
        root = GameObject::Create("Root");
        panel = GameObject::Create("Panel", root);
        button = GameObject::Create("Button", panel);
        hidden = GameObject::Create("Hidden", root);
        deep = GameObject::Create("Deep", hidden);
        // Deep keeps its own active flag; the static search misses it only because its parent is
        // off.
        hidden->SetActive(false);
        other = GameObject::Create("Other");
        otherButton = GameObject::Create("Button", other);
    }
    // Declared before the handles, so it is constructed first and destroyed after them.
    TestDriver driver;
    Ref<GameObject> root, panel, button, hidden, deep, other, otherButton;
};

TEST_F(FindTest, StaticFindSeesActiveObjectsByNameOrPath) {
    struct Case {
        const char* query;
        // Names a fixture field, which the loop resolves on the running fixture with this->*.
        Ref<GameObject> FindTest::*expected; // null member: not found
    };
    const Case cases[] = {
        {"Root", &FindTest::root},
        {"Button", &FindTest::button}, // depth first over the roots in order
        {"Root/Panel/Button", &FindTest::button},
        {"/Root/Panel", &FindTest::panel},
        {"Other/Button", &FindTest::otherButton},
        {"Deep", nullptr},             // under an inactive object
        {"Root/Hidden/Deep", nullptr}, // a path does not reach inactive objects either
        {"Panel/Button", nullptr},     // a path starts at a root
        {"Nothing", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        Ref<GameObject> found = GameObject::Find(c.query);
        if (c.expected)
            EXPECT_EQ(found, this->*c.expected) << c.query;
        else
            EXPECT_FALSE(found) << c.query;
    }
}

TEST_F(FindTest, ChildPathsReachInactiveObjects) {
    EXPECT_EQ(root->FindChild("Hidden/Deep"), deep.Get());
    EXPECT_EQ(root->FindChild("Panel/Button"), button.Get());
    EXPECT_EQ(root->transform().Find("Panel")->gameObject(), panel.Get());
    EXPECT_EQ(root->FindChild("Panel/Nothing"), nullptr);
    // An empty segment is not skipped: this fails although "Panel/Button" above succeeds.
    EXPECT_EQ(root->FindChild("Panel//Button"), nullptr);
    EXPECT_EQ(root->FindChild(""), nullptr);
    // Unlike GameObject::Find, the driver reaches inactive objects, but only by the path from a
    // root. A bare "Hidden" is not searched for further down the tree.
    EXPECT_EQ(driver.Find("Root/Hidden/Deep"), deep);
    EXPECT_FALSE(driver.Find("Hidden"));
}

// The first Panel holds only Button, so the search has to back out of it and go on with the second
// one.
TEST_F(FindTest, ChildPathTriesEveryChildOfTheSameName) {
    auto second = GameObject::Create("Panel", root);
    auto leaf = GameObject::Create("Leaf", second);
    EXPECT_EQ(root->FindChild("Panel/Leaf"), leaf.Get());
}

TEST_F(FindTest, DestroyedObjectsAreNotFound) {
    GameObject::DestroyImmediate(button);
    // With the first match gone, the same query falls through to the button under Other.
    EXPECT_EQ(GameObject::Find("Button"), otherButton);
    EXPECT_EQ(root->FindChild("Panel/Button"), nullptr);
}

TEST(GameObjectTree, ChildrenKeepTheirOrder) {
    TestDriver driver;
    auto p = GameObject::Create("p");
    for (const char* n : {"a", "b", "c", "d"})
        GameObject::Create(n, p);
    EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The index is the final position, counted with the child taken out: a leaves b, c, d and
    // lands at 2, giving b, c, a, d.
    p->GetChild(0)->SetSiblingIndex(2);
    EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"b", "c", "a", "d"}));
    p->GetChild(3)->transform().SetAsFirstSibling();
    EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"d", "b", "c", "a"}));
    p->GetChild(0)->transform().SetAsLastSibling();
    EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"b", "c", "a", "d"}));
    // An index below zero acts as 0, so c moves from place 1 to the front.
    p->GetChild(1)->SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_EQ(p->FindChild("a")->GetSiblingIndex(), 2);
    // Four children make 0 to 3 the valid range; outside it the call throws instead of returning
    // null.
    EXPECT_THROW(p->GetChild(4), EngineError);
    EXPECT_THROW(p->GetChild(-1), EngineError);
}

TEST(GameObjectTree, ReparentingMovesOwnershipAndRefusesCycles) {
    TestDriver driver;
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b", a);
    auto c = GameObject::Create("c", b);
    LogCapture log;
    // c lies below a, so this would close a loop. It is refused with a log entry, not an
    // exception, and a stays a root.
    a->SetParent(c);
    EXPECT_TRUE(log.Contains("inside its own subtree"));
    EXPECT_EQ(a->parent(), nullptr);
    c->SetParent(a);
    EXPECT_EQ(ChildNames(*a), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(b->ChildCount(), 0);
    // Destroying the old parent leaves the moved child alone.
    GameObject::DestroyImmediate(b);
    EXPECT_TRUE(c);
    // c now belongs to a and goes with it; the count of zero shows that nothing of the three
    // objects is left.
    GameObject::DestroyImmediate(a);
    EXPECT_FALSE(c);
    EXPECT_EQ(World::Current().ObjectCount(), 0u);
}

TEST(GameObjectTree, CreateUnderDestroyedParentThrows) {
    TestDriver driver;
    auto p = GameObject::Create("p");
    GameObject::DestroyImmediate(p);
    // A handle to a destroyed parent is not taken for "no parent", which would quietly make c a
    // root.
    EXPECT_THROW(GameObject::Create("c", p), MissingReferenceError);
}

TEST(Transform, WorldPositionGoesThroughParents) {
    TestDriver driver;
    auto p = GameObject::Create("p");
    auto c = GameObject::Create("c", p);
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 2});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    c->transform().SetLocalPosition({1, 0, 0});
    // Scaled by 2, turned a quarter about z: +x becomes +y.
    ExpectNear(c->transform().position(), {10, 2, 0});
    // The way back: minus the parent position leaves (0, 0, 4), the turn about z does not touch
    // it, and dividing by the scale 2 gives (0, 0, 2).
    c->transform().SetPosition({10, 0, 4});
    ExpectNear(c->transform().localPosition(), {0, 0, 2});
    ExpectNear(c->transform().lossyScale(), {2, 2, 2});
    ExpectNear(p->transform().InverseTransformPoint(p->transform().TransformPoint({3, 4, 5})), {3, 4, 5});
}

TEST(Transform, SetParentKeepsWorldPlacementWhenAsked) {
    TestDriver driver;
    auto p = GameObject::Create("p");
    p->transform().SetLocalPosition({5, 5, 0});
    p->transform().SetLocalScale({2, 2, 1});
    auto c = GameObject::Create("c");
    c->transform().SetLocalPosition({1, 1, 0});
    // The local values are recomputed to hold the world placement: (1 - 5) / 2 = -2 for x and y,
    // and a scale of 1 / 2 = 0.5.
    c->SetParent(p, true);
    ExpectNear(c->transform().position(), {1, 1, 0});
    ExpectNear(c->transform().localPosition(), {-2, -2, 0});
    ExpectNear(c->transform().localScale(), {0.5f, 0.5f, 1});
    auto d = GameObject::Create("d");
    d->transform().SetLocalPosition({1, 1, 0});
    // Without it the local values stay and the world position moves: 5 + 2 * 1 = 7.
    d->SetParent(p, false);
    ExpectNear(d->transform().localPosition(), {1, 1, 0});
    ExpectNear(d->transform().position(), {7, 7, 0});
}

TEST(Components, GetComponentFamily) {
    Journal j; // outlives the driver, whose reset still writes to it
    TestDriver driver;
    auto root = GameObject::Create("root");
    auto on = GameObject::Create("on", root);
    auto off = GameObject::Create("off", root);
    off->SetActive(false);
    auto* h0 = root->AddComponent<Host>();
    auto* p1 = on->AddComponent<Probe>("p1", &j);
    auto* p2 = off->AddComponent<Probe>("p2", &j);
    auto* p3 = on->AddComponent<Probe>("p3", &j);
    EXPECT_EQ(root->GetComponent<Host>(), h0);
    EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(on->GetComponents<Probe>(), (std::vector<Probe*>{p1, p3}));
    // Asking for the base type matches both probes.
    EXPECT_EQ(on->GetComponents<Component>().size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), p1);
    // The inactive start object is itself left out unless the flag is passed.
    EXPECT_EQ(off->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(off->GetComponentInChildren<Probe>(true), p2);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{p1, p3}));
    // Results follow the tree, not the order of addition: p3 was added last but comes before p2.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{p1, p3, p2}));
    EXPECT_EQ(p1->GetComponentInParent<Host>(), h0);
    // A query made on a component searches its whole object, so p3 gets the first probe, not
    // itself.
    EXPECT_EQ(p3->GetComponent<Probe>(), p1);
    EXPECT_EQ(p1->name(), "on");
    // The component vanishes from queries at once, yet it still counts until a frame has ended.
    Object::DestroyImmediate(p1);
    EXPECT_EQ(on->GetComponent<Probe>(), p3);
    EXPECT_EQ(on->ComponentCount(), 2); // freed at the end of the frame
    driver.Step();
    EXPECT_EQ(on->ComponentCount(), 1);
}

class Listener : public Component {
public:
    std::vector<std::string> got;
    // Logs "name=value", or "name=-" without an argument. The cast accepts only an int; another
    // payload type would throw std::bad_any_cast.
    void OnMessage(std::string_view name, const std::any& arg) override {
        got.push_back(std::string(name) + "=" + (arg.has_value() ? std::to_string(std::any_cast<int>(arg)) : "-"));
    }
};

TEST(Components, SendMessageReachesEveryComponentOfAnActiveObject) {
    TestDriver driver;
    auto go = GameObject::Create("cam");
    auto* a = go->AddComponent<Listener>();
    auto* b = go->AddComponent<Listener>();
    b->SetEnabled(false); // a disabled component still gets messages
    go->SendMessage("SetBloom", 1);
    go->SendMessage("SetBlur");
    EXPECT_EQ(a->got, (std::vector<std::string>{"SetBloom=1", "SetBlur=-"}));
    EXPECT_EQ(b->got, a->got);
    // An inactive object drops the message for all its components, so the count stays at the two
    // entries from before.
    go->SetActive(false);
    go->SendMessage("SetBloom", 0);
    EXPECT_EQ(a->got.size(), 2u);
}

TEST(Components, DontDestroyOnLoadMarksTheWholeTree) {
    TestDriver driver;
    auto root = GameObject::Create("root");
    auto child = GameObject::Create("child", root);
    EXPECT_EQ(child->sceneName(), "");
    // Called with a component of the child, the mark still climbs to the root and covers both
    // objects.
    GameObject::DontDestroyOnLoad(child->AddComponent<Host>());
    EXPECT_EQ(root->sceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(child->sceneName(), "DontDestroyOnLoad");
}

} // namespace
} // namespace eng::test
