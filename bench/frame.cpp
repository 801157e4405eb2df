// One frame of a busy world: 10,000 objects, 1,000 running routines and 1,000 dispatcher handlers
// reached by one event raised every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Routine.h"
#include "src/app/EventDispatcher.h"

namespace {

constexpr int Objects = 10000;
constexpr int Routines = 1000;
constexpr int Handlers = 1000;
constexpr int32_t TickEvent = -60001;

class Spinner : public eng::Component {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

class Listener : public eng::Component {
public:
    void OnTick(const eng::Objs& objs) { seconds += static_cast<int>(objs.size()); }
    int seconds = 0;
};

class Ticker : public eng::Component, public Devozaz::EventDispatcher {
protected:
    void Update() override { DoEvent(TickEvent, args); }

private:
    eng::Objs args{std::any(1)};
};

eng::Routine Loop(int* counter) {
    while (true) {
        ++*counter;
        co_await eng::NextFrame();
    }
}

void BM_Frame(benchmark::State& state) {
    eng::World::Reset();
    eng::World& world = eng::World::Current();

    // Objects in a shallow tree: 100 roots of 99 children, each with one component.
    std::vector<Spinner*> spinners;
    for (int r = 0; r < Objects / 100; ++r) {
        eng::Ref<eng::GameObject> root = eng::GameObject::Create("Root" + std::to_string(r));
        spinners.push_back(root->AddComponent<Spinner>());
        for (int c = 1; c < 100; ++c) {
            eng::Ref<eng::GameObject> child = eng::GameObject::Create("Child", root);
            spinners.push_back(child->AddComponent<Spinner>());
        }
    }

    int resumed = 0;
    for (int i = 0; i < Routines; ++i) spinners[static_cast<size_t>(i) * 10]->StartRoutine(Loop(&resumed));

    eng::Ref<eng::GameObject> hub = eng::GameObject::Create("Hub");
    Ticker* ticker = hub->AddComponent<Ticker>();
    for (int i = 0; i < Handlers; ++i) {
        Listener* l = spinners[static_cast<size_t>(i) * 10 + 1]->gameObject()->AddComponent<Listener>();
        ticker->AddEvent(TickEvent, eng::Handler(l, &Listener::OnTick), false);
    }

    world.Tick(1.0 / 60.0); // Start of every component
    for (auto _ : state) {
        world.Tick(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(resumed);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    eng::World::Reset();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

} // namespace
