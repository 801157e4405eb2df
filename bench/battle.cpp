// Six heroes against six monsters of the sample tables, set up and fought to the end on the
// virtual clock: battles per second on one core. Beside it, a bare loop of the same rolls (hit,
// critical, withstand, ignore defence per target) and the same damage arithmetic on flat arrays,
// which gives the engine's cost over the arithmetic alone (the ratio of the two times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/time/Routine.h"
#include "src/app/GameControl.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/BattleTrace.h"
#include "src/battle/FighterData.h"
#include "src/config/XmlManager.h"
#include "src/config/XmlType.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

namespace {

using namespace Devozaz;
namespace fs = std::filesystem;

constexpr std::array<int32_t, 6> kHeroes = {10001, 10002, 10003, 10004, 10101, 10103};
constexpr const char* kMonsters = "60001|60001|60001|60001|60001|60002";

bool ended = false;
int64_t framesRun = 0; // frames the virtual clock ran, over every battle

void OnResult(const eng::Objs&) { ended = true; }

// The sample tables, the client's root with its managers, and a player with the six heroes.
BattleManager* BuildWorld() {
    eng::Log::SetConsole(false);
    eng::World::Reset();
    for (const auto& e : fs::directory_iterator(fs::path(DEVOZAZ_SOURCE_DIR) / "assets/tables")) {
        std::optional<XmlType> type = XmlTypeFromName(e.path().stem().string());
        if (!type)
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        XmlManager::ParseXml(*type, text.str());
    }
    XmlManager::InitValue();
    eng::Ref<eng::GameObject> root(eng::GameObject::Create("GameControl"));
    root->AddComponent<GameControl>()->StopRoutine("StartUp");
    BattleManager* bm = BattleManager::instance();
    bm->Init();
    BattleManager::ReadTuning();
    // No bundle store: the battle alone is measured, not the look-ups of bundles that are not there.
    if (DownloadManager* loader = DownloadManager::existing())
        eng::Object::DestroyImmediate(loader);
    bm->AddEvent(BattleManager::EVENT_BATTLERESULT, eng::Handler(&OnResult));
    BattleManager::battleAuto = true;
    auto player = std::make_shared<PlayerData>();
    for (size_t i = 0; i < kHeroes.size(); ++i) {
        auto hd = std::make_shared<HeroData>(kHeroes[i], 10, static_cast<uint8_t>(i == 0 ? 3 : 1), 0, 0);
        hd->have = true;
        hd->hpPercent = 1;
        player->heroList.Set(kHeroes[i], hd);
        player->unitNormal[i] = kHeroes[i];
    }
    NetData::playerData = player;
    BattleTrace::Attach(nullptr);
    BattleRandom::UseEngine();
    return bm;
}

// Both sides of the sample in a new battle, which replaces the last one.
void SetUpSides(BattleManager& bm) {
    BattleManager::battleData = std::make_shared<BattleData>();
    BattleManager::battleData->battleType = BattleType::Normal;
    bm.InitHero(NetData::playerData->unitNormal);
    bm.AddMonsterFighter(kMonsters);
}

// What a case built, let go so that the next case starts from nothing.
void TearDown() {
    NetData::playerData.reset();
    BattleManager::battleData.reset();
    eng::World::Reset();
}

// One battle from its set-up to its result; whether it was won.
bool Fight(BattleManager& bm) {
    SetUpSides(bm);
    ended = false;
    bm.StartRoutine(bm.PrepareBattleWait(), "PrepareBattleWait");
    eng::World& world = eng::World::Current();
    for (int frames = 0; !ended && frames < 1'000'000 && world.TickToNextDue(); ++frames)
        ++framesRun;
    return ended && BattleManager::battleData->win;
}

void BM_SixAgainstSix(benchmark::State& state) {
    BattleManager* bm = BuildWorld();
    eng::Random::Seed(1);
    if (!Fight(*bm)) {
        state.SkipWithError("the sample battle did not end in a win");
        return;
    }
    int64_t wins = 0;
    framesRun = 0;
    for (auto _ : state)
        wins += Fight(*bm) ? 1 : 0;
    benchmark::DoNotOptimize(wins);
    state.counters["battles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["won"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(framesRun) / static_cast<double>(state.iterations());
    TearDown();
}
BENCHMARK(BM_SixAgainstSix)->Unit(benchmark::kMicrosecond);
// The same battles, a fixed number of them: the same series of fights on every run, so that an
// instruction count (callgrind) of one build compares with another's battle for battle.
BENCHMARK(BM_SixAgainstSix)->Unit(benchmark::kMicrosecond)->Iterations(50);

// The set-up alone: both sides of the sample built into a new battle, which replaces the last one
// (so the last one's fighters are freed in the loop too), without the fight.
void BM_SixAgainstSixSetUp(benchmark::State& state) {
    BattleManager* bm = BuildWorld();
    eng::Random::Seed(1);
    if (!Fight(*bm)) {
        state.SkipWithError("the sample battle did not end in a win");
        return;
    }
    size_t fighters = 0;
    for (auto _ : state) {
        SetUpSides(*bm);
        fighters += BattleManager::battleData->allFighters.size();
    }
    benchmark::DoNotOptimize(fighters);
    state.counters["set-ups/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["fighters"] = static_cast<double>(fighters) / static_cast<double>(state.iterations());
    TearDown();
}
BENCHMARK(BM_SixAgainstSixSetUp)->Unit(benchmark::kMicrosecond);

// The fight check report of the sample's twelve fighters (the body a wave's start sends), made
// from a set-up battle: every attribute of every fighter read and written.
void BM_FightCheckBody(benchmark::State& state) {
    BattleManager* bm = BuildWorld();
    SetUpSides(*bm);
    const BattleDataManager& checks = *UserDataManager::Instance().mBattleDataManager;
    size_t bytes = 0;
    for (auto _ : state)
        bytes += checks.FightCheckBody(*BattleManager::battleData, BattleCheckType::Start).size();
    benchmark::DoNotOptimize(bytes);
    state.counters["reports/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
    TearDown();
}
BENCHMARK(BM_FightCheckBody)->Unit(benchmark::kMicrosecond);

// The frame loop as a battle drives it, without the battle: one routine in cast waits (which stand
// still while paused) and one pending timer, on the virtual clock. Frames per second: the fixed
// cost that each of a battle's ~250 frames pays before anything of the battle runs.
class Caster : public eng::Component {};

eng::Routine CastWaits(const bool* paused) {
    for (;;)
        co_await eng::WaitHeld(0.2f, *paused);
}

void BM_BattleFrameLoop(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::World::Reset();
    static const bool paused = false;
    auto* caster = eng::GameObject::Create("caster")->AddComponent<Caster>();
    caster->Invoke("Remove", [] {}, 1e9f);
    caster->StartRoutine(CastWaits(&paused), "CastWaits");
    eng::World& world = eng::World::Current();
    int64_t frames = 0;
    for (auto _ : state)
        frames += world.TickToNextDue() ? 1 : 0;
    benchmark::DoNotOptimize(frames);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    eng::World::Reset();
}
BENCHMARK(BM_BattleFrameLoop);
// A fixed number of frames, for instruction counts (callgrind) that compare across builds.
BENCHMARK(BM_BattleFrameLoop)->Iterations(100000);

// The bare loop: twelve fighters in flat arrays with the sample's values, turns in speed order,
// each fighter striking the first living enemy with the four rolls and the damage formula.
struct Flat {
    std::array<float, 12> hp, attack, defense, hit, dodge, crit, offsetCrit, critHurt, withstand, ignore, speed;
    std::array<uint8_t, 12> order;
};

Flat SampleFlat() {
    Flat f{};
    for (int i = 0; i < 12; ++i) {
        const bool hero = i < 6;
        const bool boss = i == 11;
        f.hp[i] = hero ? 2400.0f + 50.0f * static_cast<float>(i) : boss ? 3000.0f : 900.0f;
        f.attack[i] = hero ? 300.0f + 10.0f * static_cast<float>(i) : boss ? 150.0f : 80.0f;
        f.defense[i] = hero ? 80.0f : boss ? 40.0f : 20.0f;
        f.hit[i] = boss ? 11000.0f : 10000.0f;
        f.dodge[i] = hero ? 520.0f : boss ? 800.0f : 500.0f;
        f.crit[i] = hero ? 1020.0f : boss ? 1500.0f : 500.0f;
        f.offsetCrit[i] = boss ? 300.0f : 0.0f;
        f.critHurt[i] = 15000.0f;
        f.withstand[i] = hero ? 10.0f : boss ? 800.0f : 300.0f;
        f.ignore[i] = boss ? 500.0f : 0.0f;
        f.speed[i] = hero ? 100.0f + 5.0f * static_cast<float>(i) : boss ? 100.0f : 90.0f;
        f.order[i] = static_cast<uint8_t>(i);
    }
    std::stable_sort(f.order.begin(), f.order.end(), [&](uint8_t a, uint8_t b) { return f.speed[a] > f.speed[b]; });
    return f;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool BareFight(Flat f) {
    for (int turn = 1; turn <= 30; ++turn) {
        for (uint8_t a : f.order) {
            if (f.hp[a] <= 0)
                continue;
            const int from = a < 6 ? 6 : 0;
            int t = -1;
            for (int k = from; k < from + 6 && t < 0; ++k)
                if (f.hp[k] > 0)
                    t = k;
            if (t < 0)
                return a < 6;
            if (eng::Random::Value() >= Clamp01((f.hit[a] - f.dodge[t]) / 10000))
                continue;
            const bool crit = eng::Random::Value() < Clamp01((f.crit[a] - f.offsetCrit[t]) / 10000);
            const bool withstood = eng::Random::Value() < Clamp01(f.withstand[t] / 10000);
            const bool ignore = eng::Random::Value() < Clamp01(f.ignore[a] / 10000);
            const float d = ignore ? 0 : f.defense[t];
            const float c = crit ? std::clamp(1.5f + f.critHurt[a] / 10000 - 0.0f, 1.0f, 999999.0f) : 1.0f;
            float v = -((withstood ? 0.5f : 1.0f) * ((0 + 1.0f * (f.attack[a] - d)) * c) * 1.0f * 1.0f);
            if (v > -10)
                v = -10;
            f.hp[t] = std::clamp(f.hp[t] + static_cast<float>(static_cast<int32_t>(v)), 0.0f, 99999.0f);
        }
    }
    return false;
}

void BM_BareLoop(benchmark::State& state) {
    eng::Random::Seed(1);
    const Flat f = SampleFlat();
    int64_t wins = 0;
    for (auto _ : state)
        wins += BareFight(f) ? 1 : 0;
    benchmark::DoNotOptimize(wins);
    state.counters["battles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMicrosecond);

} // namespace
