// The main screen's cost, each as a ratio to a bare loop over the same records.
//
// Catch-up: 300 missed seconds of stamina and energy regeneration in one frame (the time manager
// raises one second tick per missed second), against the same countdown on two plain integers.
// Init: the screen's opening pass over 2,000 bag items, 300 heroes and 200 systems rows, against
// a loop that reads the same fields. Award: a 200-entry award opened in the popup, against a
// loop that copies the same entries.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"

namespace {

using namespace Devozaz;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The world, the panel instances and NetData::playerData are shared by the whole process, so only
// one Screen may live at a time: building a second would reset the world under the first.
struct Screen {
    eng::UiDriver driver;
    GameUIMain* main = nullptr;
    MessageJumpPanel* popup = nullptr;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    Screen() {
        eng::Log::SetConsole(false);
        eng::World::Reset();
        // Stopped by name before the first step, so that routine adds no work of its own to the
        // frames.
        eng::GameObject::Create("GameControl")->AddComponent<GameControl>()->StopRoutine("StartUp");
        // Both templates have to be registered before Instantiate can find them by name. The
        // instance pointers are fetched after one step of the driver, and the benchmarks use them
        // without a null check.
        GameUIMain::RegisterTemplate();
        MessageJumpPanel::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMain::TemplateName);
        eng::Templates::Instantiate(MessageJumpPanel::TemplateName);
        driver.Step();
        main = GameUIMain::instance();
        popup = MessageJumpPanel::instance();
        player->physicalFull = player->energyFull = 1000000;
        player->physicalMax = player->energyMax = 1000000;
        player->physicalPre = 7;
        player->energyPre = 11;
        player->physicalTime = player->energyTime = 1;
        // NetData shares this object rather than getting its own, so the items and heroes a
        // benchmark later adds through s.player appear in NetData's player too.
        NetData::playerData = player;
    }
    // The body drops NetData's share first, but the player member still holds the record while the
    // world is reset; members are destroyed only after the body ends.
    ~Screen() {
        NetData::playerData.reset();
        eng::World::Reset();
    }
};

void BM_CatchUp300Seconds(benchmark::State& state) {
    Screen s;
    double screenSeconds = 0, bareSeconds = 0;
    // Starting at 1 makes the very first step reach zero. In the first iteration the 600 steps add
    // a point at steps 1, 8, 15 and so on to 596, which is 86 points, and leave the countdown at
    // 3. Neither value is reset, so the next iteration goes on from there.
    int32_t bareTime = 1, bareStamina = 0;
    // Made once, outside the timing. std::any keeps the exact type it was given, so the int32_t is
    // spelled out for whoever casts it back.
    const eng::Objs tick{std::any(int32_t{1})};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 300; ++i) {
            s.main->NetPhy_CallBack(tick);
            s.main->NetEnergy_CallBack(tick);
        }
        const auto t1 = Clock::now();
        // 600 steps stand against 300 stamina and 300 energy callbacks.
        for (int i = 0; i < 600; ++i)
            if (--bareTime < 1) {
                bareTime = 7;
                ++bareStamina;
            }
        benchmark::DoNotOptimize(bareStamina);
        const auto t2 = Clock::now();
        screenSeconds += Seconds(t0, t1);
        bareSeconds += Seconds(t1, t2);
    }
    state.counters["ratio_to_bare"] = screenSeconds / bareSeconds;
}
BENCHMARK(BM_CatchUp300Seconds)->Unit(benchmark::kMicrosecond);

// The bag, the heroes and the table are filled once, before the loop. Init then runs again and
// again on the same screen, so the figure is that of a repeated opening pass, not of building the
// screen.
void BM_InitWithABigBag(benchmark::State& state) {
    Screen s;
    std::string xml = "<root>";
    for (int i = 1; i <= 200; ++i)
        xml += "<systemTemplate id=\"" + std::to_string(i) + "\" level=\"" + std::to_string(i) + "\" quest=\"" +
               std::to_string(i) + "\" icon=\"i\" about_i18n=\"-1\"/>";
    XmlManager::ParseXml(XmlType::systemTemplate, xml + "</root>");
    for (int i = 0; i < 2000; ++i) {
        // Template id 0 is passed, and the type and effect fields are then set by hand. Counts run
        // from 0 to 19, so one item in twenty has a count of zero.
        auto item = std::make_shared<ItemData>(i + 1, 0, i % 20);
        item->type = ItemType::Item;
        item->effectType = i % 7;
        item->effectArg = "25";
        // The item and its bag entry must carry the same id, i + 1: the bare loop goes from the
        // ids in itemList to the records and uses what it finds without a null check.
        s.player->AddBackItem(item);
        s.player->AddBag(i + 1);
    }
    for (int i = 0; i < 300; ++i) s.player->heroList.Set(10000 + i, std::make_shared<HeroData>(10000 + i, 1, 1, 0, 0));
    double screenSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.main->Init();
        const auto t1 = Clock::now();
        int64_t sum = 0;
        for (int32_t id : s.player->itemList) {
            std::shared_ptr<ItemData> item = s.player->GetItemByFid(id);
            sum += item->num + item->effectType + static_cast<int64_t>(item->effectArg.size());
        }
        for (const auto& [id, hero] : s.player->heroList) sum += hero->trailLevel;
        // Without a table the loop is skipped, and a row with no quest adds nothing. The 200 rows
        // made above add 9 + 180 + 303 = 492 characters.
        if (const Table* t = XmlManager::GetTable(XmlType::systemTemplate))
            for (const auto& [id, row] : *t) sum += static_cast<int64_t>(row.Get("quest").value_or("").size());
        benchmark::DoNotOptimize(sum);
        const auto t2 = Clock::now();
        screenSeconds += Seconds(t0, t1);
        bareSeconds += Seconds(t1, t2);
    }
    state.counters["ratio_to_bare"] = screenSeconds / bareSeconds;
}
BENCHMARK(BM_InitWithABigBag)->Unit(benchmark::kMicrosecond);

void BM_OpenA200EntryAward(benchmark::State& state) {
    Screen s;
    auto rd = std::make_shared<RewardData>();
    rd->resultRes.Set(ResType::Gold, 5);
    // Four hero ids take turns, so each occurs fifty times.
    for (int i = 0; i < 200; ++i) rd->resultHero.push_back(10001 + i % 4);
    double popupSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        // Both lists are static and outlive an opening. Emptying them before t0 lets each
        // iteration start from the same state and keeps the clearing out of the popup's time.
        MessageJumpPanel::awardList.clear();
        MessageJumpPanel::isAdd.clear();
        const auto t0 = Clock::now();
        MessageJumpPanel::ShowAward(rd, false);
        const auto t1 = Clock::now();
        // Built afresh with no reserve, so the bare time includes the vector's growth.
        std::vector<int32_t> copy;
        for (int32_t hero : rd->resultHero) copy.push_back(hero);
        benchmark::DoNotOptimize(copy.data());
        const auto t2 = Clock::now();
        popupSeconds += Seconds(t0, t1);
        bareSeconds += Seconds(t1, t2);
        // Hiding the box lets the next ShowAward start from a closed popup. It lies outside t0 to
        // t2 already; the pause keeps it out of the library's own time as well.
        state.PauseTiming();
        s.popup->awardBox->SetActive(false);
        state.ResumeTiming();
    }
    state.counters["ratio_to_bare"] = popupSeconds / bareSeconds;
}
BENCHMARK(BM_OpenA200EntryAward)->Unit(benchmark::kMicrosecond);

} // namespace
