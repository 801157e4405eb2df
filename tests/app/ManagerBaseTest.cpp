#include <gtest/gtest.h>

#include "src/app/ManagerBase.h"
#include "tests/app/AppFixture.h"

namespace Devozaz::test {
namespace {

class ProbeManager : public ManagerBase<ProbeManager> {
public:
    void OnTick(const eng::Objs&) { ++ticks; }
    int ticks = 0;
};

class OtherManager : public ManagerBase<OtherManager> {};

using ManagerBaseTest = AppTest;

size_t EntriesOf(const std::type_info& t) {
    size_t n = 0;
    for (const auto& r : GameControl::managerList())
        if (*r.type == t) ++n;
    return n;
}

TEST_F(ManagerBaseTest, NoManagerBeforeTheRootObject) {
    EXPECT_EQ(ProbeManager::instance(), nullptr);
    EXPECT_TRUE(GameControl::managerList().empty());
    GameControl* gc = MakeRoot();
    ProbeManager* m = ProbeManager::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject(), gc->gameObject());
    EXPECT_EQ(EntriesOf(typeid(ProbeManager)), 1u);
}

TEST_F(ManagerBaseTest, RepeatedUseGivesOneManagerAndOneEntry) {
    MakeRoot();
    ProbeManager* a = ProbeManager::instance();
    ProbeManager* b = ProbeManager::instance();
    OtherManager* o = OtherManager::instance();
    EXPECT_EQ(a, b);
    EXPECT_NE(static_cast<void*>(a), static_cast<void*>(o));
    ASSERT_EQ(GameControl::managerList().size(), 2u);
    EXPECT_EQ(GameControl::managerList()[0].Get(), static_cast<ManagerInterface*>(a));
    EXPECT_EQ(GameControl::managerList()[1].Get(), static_cast<ManagerInterface*>(o));
}

TEST_F(ManagerBaseTest, ADestroyedManagerIsMadeAfreshOnNextUse) {
    MakeRoot();
    ProbeManager* first = ProbeManager::instance();
    first->AddEvent(-1, eng::Handler(first, &ProbeManager::OnTick), true);
    eng::Object::Destroy(first);
    driver.Step();
    ProbeManager* second = ProbeManager::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->EventCount(), 0u);
    EXPECT_EQ(second->SavedHandlers(-1), nullptr);
    std::vector<ManagerInterface*> probes;
    for (const auto& r : GameControl::managerList())
        if (*r.type == typeid(ProbeManager)) probes.push_back(r.Get());
    // The old entry stays, empty; the new one follows it.
    EXPECT_EQ(probes, (std::vector<ManagerInterface*>{nullptr, static_cast<ManagerInterface*>(second)}));
}

TEST_F(ManagerBaseTest, ClearEventOfTheContractKeepsSavedHandlers) {
    MakeRoot();
    ProbeManager* m = ProbeManager::instance();
    m->AddEvent(-1, eng::Handler(m, &ProbeManager::OnTick), true);
    m->AddEvent(-2, eng::Handler(m, &ProbeManager::OnTick), false);
    static_cast<ManagerInterface*>(m)->ClearEvent();
    EXPECT_TRUE(m->HasEvent(-1));
    EXPECT_FALSE(m->HasEvent(-2));
}

// A component that registered on a manager and was then destroyed is dropped at dispatch.
class Listener : public eng::Component {
public:
    void OnTick(const eng::Objs&) { ++*count; }
    int* count = nullptr;
};

TEST_F(ManagerBaseTest, HandlersOfDestroyedComponentsAreDroppedAtDispatch) {
    MakeRoot();
    ProbeManager* m = ProbeManager::instance();
    int calls = 0;
    eng::Ref<eng::GameObject> a = eng::GameObject::Create("A");
    eng::Ref<eng::GameObject> b = eng::GameObject::Create("B");
    Listener* la = a->AddComponent<Listener>();
    Listener* lb = b->AddComponent<Listener>();
    la->count = lb->count = &calls;
    m->AddEvent(-5, eng::Handler(la, &Listener::OnTick), false);
    m->AddEvent(-5, eng::Handler(lb, &Listener::OnTick), false);
    eng::Object::DestroyImmediate(a);
    m->DoEvent(-5);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(m->Handlers(-5), nullptr);
    EXPECT_EQ(m->Handlers(-5)->size(), 1u);
    eng::Object::DestroyImmediate(b);
    m->DoEvent(-5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m->HasEvent(-5));
}

} // namespace
} // namespace Devozaz::test
