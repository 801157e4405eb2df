// The common UI kit's cost on a busy screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "src/main/boxes/GameUIMessageBox.h"

namespace {

using namespace Devozaz;
using Clock = std::chrono::steady_clock;

// ---- boxes
//
// Showing and answering 1,000 yes/no boxes through the host (each box taken from the pool, stacked,
// popped in, answered and the host closed), one a frame, per second and as a ratio to a bare loop
// that stores the same texts and callback in plain fields and answers it.

constexpr int kBoxes = 1000;

struct BareBox {
    std::string title, text;
    std::function<void(bool)> callBack;
    int depth = 0;
    bool open = false;
};

int64_t BareBoxes(std::vector<BareBox>& boxes, const std::vector<std::string>& texts, int64_t& answers) {
    for (int i = 0; i < kBoxes; ++i) {
        BareBox& b = boxes[static_cast<size_t>(i % 2)];
        b.depth = 22 + i % 2;
        b.title = "Title";
        b.text = texts[static_cast<size_t>(i)];
        b.callBack = [&answers](bool yes) { answers += yes ? 1 : 0; };
        b.open = true;
        b.open = false;
        auto run = std::move(b.callBack);
        b.callBack = nullptr;
        run(true);
    }
    return answers;
}

void BM_ShowAndAnswerBoxes(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::World::Reset();
    eng::UiDriver driver;
    GameUIMessageBox::RegisterTemplate();
    eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
    std::vector<std::string> texts;
    for (int i = 0; i < kBoxes; ++i) texts.push_back("Spend " + std::to_string(i) + " diamonds?");
    std::vector<BareBox> bare(2);
    int64_t answers = 0, bareAnswers = 0;
    double hostSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        // One box a frame, as a player answers them: the frames between are not counted.
        for (int i = 0; i < kBoxes; ++i) {
            const auto t0 = Clock::now();
            One_YesNoBox* box = GameUIMessageBox::ShowYesNoBox("Title", texts[static_cast<size_t>(i)],
                                                               [&answers](bool yes) { answers += yes ? 1 : 0; });
            box->ButtonYes();
            hostSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            driver.Step();
        }
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(BareBoxes(bare, texts, bareAnswers));
        const auto t2 = Clock::now();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        benchmark::ClobberMemory();
    }
    if (answers != bareAnswers) state.SkipWithError("a box was not answered once");
    state.SetItemsProcessed(state.iterations() * kBoxes);
    state.counters["boxes_per_second"] = static_cast<double>(state.iterations()) * kBoxes / hostSeconds;
    state.counters["ratio_to_bare"] = hostSeconds / bareSeconds;
    eng::World::Reset();
    eng::Templates::Unregister(GameUIMessageBox::TemplateName);
}
BENCHMARK(BM_ShowAndAnswerBoxes)->Unit(benchmark::kMicrosecond);

} // namespace
