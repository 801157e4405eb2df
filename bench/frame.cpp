// One frame of a busy world: 10,000 objects, 1,000 running routines and 1,000 dispatcher handlers
// reached by one event raised every frame. And a frame of a world of idle components (no update
// step of their own, or an update step but disabled): 10,000 of them against 100, in one run.
//
// Goal: a frame with 10,000 idle components within 2x of a frame with 100.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// No step of its own: what most components of a window are.
class Idle : public eng::Component {
public:
    int started = 0;

protected:
    void Start() override { ++started; }
};

// The same world shape as the game's: a few busy components among the idle ones.
double IdleFrameNs(int idle, bool disabledSteps) {
    eng::World::Reset();
    eng::World& world = eng::World::Current();
    for (int i = 0; i < 10; ++i) {
        eng::GameObject::Create("Busy")->AddComponent<Spinner>();
    }
    for (int r = 0; r < std::max(1, idle / 100); ++r) {
        eng::Ref<eng::GameObject> root = eng::GameObject::Create("Window");
        for (int c = 0; c < std::min(idle, 100); ++c) {
            eng::Ref<eng::GameObject> child = eng::GameObject::Create("Widget", root);
            if (disabledSteps) {
                child->AddComponent<Spinner>()->SetEnabled(false);
            } else {
                child->AddComponent<Idle>();
            }
        }
    }
    world.Tick(1.0 / 60.0); // Start, and the first visit that finds the idle ones idle
    world.Tick(1.0 / 60.0);
    constexpr int kFrames = 2000;
    std::vector<double> ns;
    for (int round = 0; round < 9; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            world.Tick(1.0 / 60.0);
        }
        ns.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / kFrames);
    }
    eng::World::Reset();
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2];
}

void BM_IdleComponents(benchmark::State& state) {
    bool disabled = state.range(0) != 0;
    double few = 0;
    double many = 0;
    for (auto _ : state) {
        // Alternating, so that drift on a shared machine hits both alike.
        std::vector<double> a, b;
        for (int i = 0; i < 5; ++i) {
            a.push_back(IdleFrameNs(100, disabled));
            b.push_back(IdleFrameNs(10000, disabled));
        }
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        few = a[a.size() / 2];
        many = b[b.size() / 2];
    }
    state.SetLabel(disabled ? "update step, disabled" : "no update step");
    state.counters["frame_100_ns"] = few;
    state.counters["frame_10000_ns"] = many;
    state.counters["ratio_10000_vs_100"] = many / few;
}
BENCHMARK(BM_IdleComponents)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
