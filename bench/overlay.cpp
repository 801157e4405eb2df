// The battle overlay's cost over a full wave of 12 fighters.
//
// Hurts: 10,000 hurt events spread over the fighters (the text, the emitter's lookup, its font
// and the bar's tween), with a frame every 100 hurts so the texts rise and go, per second and as
// a ratio to a bare loop that formats the same texts.
//
// Waves: 1,000 rebuilds of the wave's bars (the battle change event), per second and as a ratio to
// a bare loop that formats the same fighters' fills and names.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "src/app/GameControl.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/GameUIPopInfo.h"

namespace {

using namespace Devozaz;
using Clock = std::chrono::steady_clock;

constexpr int kFighters = 12;

// Sets up a battle with no server record behind it. It works on the process-wide world and on the
// static battleData, so two Waves can't live side by side. The benchmarks reach the overlay only
// through events sent to manager.
struct Wave {
    eng::Ref<eng::GameObject> root;
    BattleManager* manager = nullptr;
    std::vector<std::shared_ptr<FighterData>> fighters;

    Wave() {
        eng::Log::SetConsole(false);
        eng::World::Reset();
        root = eng::GameObject::Create("GameControl");
        root->AddComponent<GameControl>()->StopRoutine("StartUp");
        eng::Ref<eng::GameObject> cam = eng::GameObject::Create("Main Camera", root);
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 5, -20});
        cam->AddComponent<eng::Camera>();
        manager = BattleManager::instance();
        // Has to exist before the loop, which registers the fighters through the reference taken
        // on the next line.
        BattleManager::battleData = std::make_shared<BattleData>();
        BattleData& bd = *BattleManager::battleData;
        bd.battleType = BattleType::Normal;
        for (int i = 0; i < kFighters; ++i) {
            auto f = std::make_shared<FighterData>();
            f->we = i < kFighters / 2;
            // The first six fighters are ours with fids 1 to 6, the other six are the enemy's with
            // 101 to 106. For i = 8 the site is 3, the fid 103 and the frame's name "S103".
            f->site = i % 6 + 1;
            f->fid = f->we ? f->site : 100 + f->site;
            f->type = f->we ? FighterType::Hero : FighterType::Normal;
            f->hp = f->hpMax = 100000;
            f->frame = eng::GameObject::Create("S" + std::to_string(f->fid), root);
            // The twelve stand two units apart, from x = -12 to x = 10, our side at z = -2 and the
            // enemy at z = 2.
            f->frame->transform().SetPosition({static_cast<float>(i - 6) * 2, 0, f->we ? -2.0f : 2.0f});
            eng::GameObject::Create("lifePosition", f->frame);
            // The field lifePosition points at the child called "life", two units above the frame,
            // and not at the child that bears the field's own name.
            f->lifePosition = eng::GameObject::Create("life", f->frame);
            f->lifePosition->transform().SetLocalPosition({0, 2, 0});
            // The battle data, its side list and the fighters vector all refer to one and the same
            // record, so a change made through one shows in the others.
            bd.AddFighter(f);
            (f->we ? bd.hero : bd.enemy).push_back(f);
            fighters.push_back(f);
        }
        GameUIPopInfo::RegisterTemplates();
        eng::Templates::Instantiate(GameUIPopInfo::TemplateName, root);
        GameUIPopInfo::instance()->ButtonOpen();
        // Sent last, when the fighters are in the battle data and the panel is open, so the first
        // bars exist before any timing starts.
        manager->DoEvent(BattleManager::EVENT_BATTLECHANGE);
    }
    ~Wave() {
        BattleManager::battleData.reset();
        eng::World::Reset();
    }
};

// What a hurt shows, formatted the plainest way: the marks and the value.
std::string BareText(bool crit, bool block, float value) {
    // A critical, blocked hit of -17 gives "baojigedang-17"; a plain one gives just "-17".
    std::string s = crit ? "baoji" : "";
    if (block)
        s += "gedang";
    return s + std::to_string(static_cast<int>(value));
}

void BM_Hurts(benchmark::State& state) {
    Wave wave;
    double overlaySeconds = 0, bareSeconds = 0;
    size_t bareLength = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 10000; ++i) {
            // Twelve is a multiple of three, so the crits below fall on the same four fighters
            // each time, while the blocks, one in five, move round all twelve.
            FighterData* f = wave.fighters[static_cast<size_t>(i % kFighters)].get();
            // The raw pointer stays valid because wave.fighters owns the record. Values run from
            // -17 to -216.
            wave.manager->DoEvent(BattleManager::EVENT_HURT, {f, true, i % 3 == 0, i % 5 == 0, false, -17.0f - i % 200});
            // Ticks after hurts 99, 199 and so on to 9999: 100 frames of half a second, or 50
            // seconds of game time per iteration. They count towards the overlay's time.
            if (i % 100 == 99)
                eng::World::Current().Tick(0.5f);
        }
        const auto t1 = Clock::now();
        // Repeats the flags and values of the loop above, so both sides format the same hits.
        for (int i = 0; i < 10000; ++i)
            bareLength += BareText(i % 3 == 0, i % 5 == 0, -17.0f - i % 200).size();
        const auto t2 = Clock::now();
        overlaySeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        benchmark::DoNotOptimize(bareLength);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    // Divides by the overlay's seconds alone; the library's own items rate also includes the bare
    // loop.
    state.counters["hurts_per_second"] = static_cast<double>(state.iterations()) * 10000 / overlaySeconds;
    state.counters["ratio_to_bare"] = overlaySeconds / bareSeconds;
}
BENCHMARK(BM_Hurts)->Unit(benchmark::kMillisecond);

// The event carries no arguments and the fighters stay the same, so each of the 1,000 rebuilds
// starts from the same twelve records.
void BM_WaveRebuilds(benchmark::State& state) {
    Wave wave;
    double overlaySeconds = 0, bareSeconds = 0;
    size_t bareLength = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 1000; ++i)
            wave.manager->DoEvent(BattleManager::EVENT_BATTLECHANGE);
        const auto t1 = Clock::now();
        // Only the lengths are added up. The running total is handed to DoNotOptimize after t2, so
        // the formatting can't be dropped as unused.
        for (int i = 0; i < 1000; ++i)
            for (const auto& f : wave.fighters)
                bareLength += std::to_string(f->hp / f->hpMax).size() + f->name.size() + std::to_string(f->fid).size();
        const auto t2 = Clock::now();
        overlaySeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        benchmark::DoNotOptimize(bareLength);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["waves_per_second"] = static_cast<double>(state.iterations()) * 1000 / overlaySeconds;
    state.counters["ratio_to_bare"] = overlaySeconds / bareSeconds;
}
BENCHMARK(BM_WaveRebuilds)->Unit(benchmark::kMillisecond);

} // namespace
