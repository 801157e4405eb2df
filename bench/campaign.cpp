// The campaign map's cost, each as a ratio to building the same widget tree bare.
//
// Open: the map window opened on a chapter of 40 cells (its page and the neighbour's bound and
// redrawn) and closed, against building 80 bare cells with their flag, stars and marker through
// the template builder. Paging: ten chapters paged through (each step binds the three pages
// around the target and redraws the window), against building the three pages' cells bare for
// each step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "src/app/GameControl.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/config/XmlManager.h"
#include "src/data/ChapterData.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

namespace {

using namespace Devozaz;
using Clock = std::chrono::steady_clock;

// Builds a made-up campaign of ten open chapters, drives the real map window over it, and times
// that against plain widget trees of matching cell counts. A Map puts tables, player and window in
// place and clears the shared world when it goes, so each benchmark needs its own alive
// throughout. Inside an iteration the window's work is timed first and the bare build second, and
// the two running sums give the ratio_to_bare counter.
constexpr int Chapters = 10, Cells = 40;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Adds the root element itself, so callers can pass rows simply strung together.
void Parse(XmlType type, const std::string& xml) { XmlManager::ParseXml(type, "<root>" + xml + "</root>"); }

// Order matters in here: tables first, then the player's chapters, then the templates, and last
// the window made from them. The driver is the first member, so it is destroyed last, after the
// destructor body has reset the world.
struct Map {
    eng::UiDriver driver;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    GameUIChoosePass* window = nullptr;
    Map() {
        eng::Log::SetConsole(false);
        eng::World::Reset();
        std::string chapters, points, stages;
        for (int c = 1; c <= Chapters; ++c) {
            std::string ids, types, xs, ys, passes;
            for (int j = 0; j < Cells; ++j) {
                // Ids stay unique because a chapter has fewer than 100 cells: cell 7 of chapter 3
                // is 307, and the last cell of chapter 10 is 1039.
                const int id = c * 100 + j;
                // dupList is joined with commas, the passPointTemplate lists with "@"; the first
                // item gets no separator. Chapter 1 gives "100,101,...,139".
                ids += (j ? "," : "") + std::to_string(id);
                types += (j ? "@" : "") + std::string("1");
                xs += (j ? "@" : "") + std::to_string(j * 25);
                // y repeats every five cells as 0, 40, 80, 120, 160, while x grows by 25 up to
                // 975.
                ys += (j ? "@" : "") + std::to_string((j % 5) * 40);
                passes += (j ? "@" : "") + std::to_string(id);
                stages += "<duplicateTemplate id=\"" + std::to_string(id) + "\" consume=\"6\" question=\"0\" maxEntryNum=\"5\" "
                          "showDrop1=\"1\" showDrop2=\"1\" showDrop3=\"1\"/>";
            }
            chapters += "<chapterTemplate id=\"" + std::to_string(c) + "\" star=\"0\" bgImg=\"map\" drop=\"1|2|3\" dupList=\"" + ids + "\"/>";
            points += "<passPointTemplate id=\"" + std::to_string(c) + "\" type=\"" + types + "\" x=\"" + xs + "\" y=\"" + ys +
                      "\" passID=\"" + passes + "\"/>";
        }
        Parse(XmlType::chapterTemplate, chapters);
        Parse(XmlType::passPointTemplate, points);
        Parse(XmlType::duplicateTemplate, stages);
        // The StartUp routine is stopped, so the state set by hand here is what the window works
        // on.
        eng::GameObject::Create("GameControl")->AddComponent<GameControl>()->StopRoutine("StartUp");
        // The global and the member share one PlayerData, so the chapters added below are seen
        // through both.
        NetData::playerData = player;
        for (int c = 1; c <= Chapters; ++c) {
            player->chapterList.push_back(std::make_shared<ChapterData>(c, false));
            player->chapterList.back()->isOpen = true;
            for (auto& p : player->chapterList.back()->passList) {
                p->isOpen = true;
                p->difficulty = 1;
            }
        }
        RegisterCampaignTemplates();
        // The name has to be registered before it can be instantiated; one driver step then runs
        // before the window is fetched.
        eng::Templates::Instantiate(GameUIChoosePass::TemplateName);
        driver.Step();
        window = GameUIChoosePass::instance();
        GameUIChoosePass::ButtonOpen(1); // the pages are made once, at the first open
        GameUIChoosePass::ButtonClose();
    }
    ~Map() {
        NetData::playerData.reset();
        eng::World::Reset();
    }
};

// The cells of one page as bare widgets: a button with its flag, three stars and a marker.
void BareCells(eng::GameObject* parent) {
    eng::ui::Node page = eng::ui::Node(parent).Child("Page");
    // Each cell is seven nodes: the button, the flag, the star root, its three stars and the
    // marker. A page is therefore 280 nodes besides its own.
    for (int j = 0; j < Cells; ++j) {
        eng::ui::Node cell = page.Child(std::to_string(j));
        cell.Pos(static_cast<float>(j * 25), 0).Sprite("fuben_guanka").Size(80, 80).Button();
        cell.Child("Qi").Sprite("fuben_qi").Size(40, 40);
        eng::ui::Node stars = cell.Child("RootStar");
        for (int i = 0; i < 3; ++i) stars.Child(std::to_string(i)).Sprite("xingxing").Size(24, 24);
        cell.Child("Focus").Sprite("fuben_focus").Size(40, 50);
    }
}

// The map's share covers both opening and closing; the bare share is two pages of 40 cells, built
// but not torn down.
void BM_OpenAChapterOf40Cells(benchmark::State& state) {
    Map m;
    // Declared after m, so this reference is released before Map's destructor resets the world.
    eng::Ref<eng::GameObject> bare = eng::GameObject::Create("Bare");
    double mapSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GameUIChoosePass::ButtonOpen(1);
        GameUIChoosePass::ButtonClose();
        const auto t1 = Clock::now();
        for (int p = 0; p < 2; ++p) BareCells(bare.Get());
        // The second reading is taken before the bare cells are destroyed, so their removal is in
        // neither sum. Emptying the parent keeps the tree from growing with each iteration.
        const auto t2 = Clock::now();
        while (bare->ChildCount() > 0) eng::Object::DestroyImmediate(bare->GetChild(0));
        mapSeconds += Seconds(t0, t1);
        bareSeconds += Seconds(t1, t2);
    }
    // This divides the totals instead of averaging per-iteration ratios: iterations of 4 against 1
    // and 2 against 3 give 6/4 = 1.5.
    state.counters["ratio_to_bare"] = mapSeconds / bareSeconds;
}
// The library's own time per iteration includes the bare build and its removal; the window's cost
// is read from the counter.
BENCHMARK(BM_OpenAChapterOf40Cells)->Unit(benchmark::kMicrosecond);

// Opening and closing fall outside both timed spans, leaving only the ten page steps. Against them
// stand 10 x 3 x 40 = 1200 bare cells, three pages per step even for the first and last chapter,
// which have a neighbour on one side only.
void BM_PageThroughTenChapters(benchmark::State& state) {
    Map m;
    eng::Ref<eng::GameObject> bare = eng::GameObject::Create("Bare");
    double mapSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        GameUIChoosePass::ButtonOpen(1);
        const auto t0 = Clock::now();
        for (int t = 1; t <= Chapters; ++t) {
            // The target is set before Init, which redraws the window for it.
            m.window->targetChapterID = t;
            m.window->Init();
        }
        const auto t1 = Clock::now();
        for (int t = 1; t <= Chapters; ++t)
            for (int p = 0; p < 3; ++p) BareCells(bare.Get());
        const auto t2 = Clock::now();
        while (bare->ChildCount() > 0) eng::Object::DestroyImmediate(bare->GetChild(0));
        GameUIChoosePass::ButtonClose();
        mapSeconds += Seconds(t0, t1);
        bareSeconds += Seconds(t1, t2);
    }
    state.counters["ratio_to_bare"] = mapSeconds / bareSeconds;
}
BENCHMARK(BM_PageThroughTenChapters)->Unit(benchmark::kMicrosecond);

} // namespace
