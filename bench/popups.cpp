// The popups' cost on the main screen.
//
// Visibility pass: FunctionPanel::ShowHideFunction over 300 system rows of three button paths each
// (every path found below the UI camera and set shown or hidden), as a ratio to a bare loop that
// splits the same "move" texts and looks each path up in a map of the same objects.
//
// Reward panel: a rebuild of GameUIReward's list for a bundle of 200 entries (items, fragments,
// heroes and resources, the cells reused from the previous opening), as a ratio to a bare loop
// that writes the same names and counts into plain cells.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/FunctionPanel.h"
#include "src/main/rewards/GameUIReward.h"
#include "src/net/NetData.h"

namespace {

using namespace Devozaz;
using Clock = std::chrono::steady_clock;

// ---- visibility pass

constexpr int kRows = 300;
constexpr int kPaths = 3;

// Row 12 with k = 1 gives "MainPanel/Root2/B37". row * kPaths + k differs for each pair, so no two
// paths share a button. The setup names its objects by the same formula, and both must change
// together.
std::string PathOf(int row, int k) { return "MainPanel/Root" + std::to_string(row % 10) + "/B" + std::to_string(row * kPaths + k); }

// Returns how many paths were shown. At level 20, rows whose r % 40 is 0 to 20 pass: 21 in each of
// the seven full groups of 40, and all 20 of the last rows, so 167 rows and 501 paths.
int64_t BarePass(const std::vector<std::string>& moves, const std::map<std::string, eng::GameObject*>& objects,
                 int32_t level) {
    int64_t shown = 0;
    for (size_t r = 0; r < moves.size(); ++r) {
        const bool show = static_cast<int32_t>(r % 40) <= level;
        for (const std::string& path : eng::Split(moves[r], ',', true)) {
            auto it = objects.find(path);
            // A path with no object is passed over and not counted.
            if (it == objects.end()) continue;
            it->second->SetActive(show);
            shown += show ? 1 : 0;
        }
    }
    return shown;
}

void BM_VisibilityPass(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::World::Reset();
    auto player = std::make_shared<PlayerData>();
    player->level = 20;
    NetData::playerData = player;
    // The paths start at "MainPanel", so that object has to hang directly below the camera for
    // them to be found from there.
    eng::Ref<eng::GameObject> camera = eng::GameObject::Create("Camera", eng::GameObject::Create("UI Root"));
    eng::Ref<eng::GameObject> main = eng::GameObject::Create("MainPanel", camera);
    // Holds plain pointers to objects that live in the tree under main. They must not be followed
    // once the world is reset at the end.
    std::map<std::string, eng::GameObject*> objects;
    // The ten roots come first, because the loop below looks each one up by name and uses the
    // result without a check.
    for (int i = 0; i < 10; ++i) eng::GameObject::Create("Root" + std::to_string(i), main);
    std::string xml = "<root>";
    std::vector<std::string> moves;
    for (int r = 0; r < kRows; ++r) {
        std::string move;
        for (int k = 0; k < kPaths; ++k) {
            const std::string path = PathOf(r, k);
            eng::GameObject* parent = main->FindChild("Root" + std::to_string(r % 10));
            objects[path] = eng::GameObject::Create("B" + std::to_string(r * kPaths + k), parent->Self()).Get();
            // A comma goes before each path but the first, so row 0 becomes
            // "MainPanel/Root0/B0,MainPanel/Root0/B1,MainPanel/Root0/B2".
            move += (k ? "," : "") + path;
        }
        moves.push_back(move);
        // Ids count from 1 while the level comes from the row's index from 0: the row with index
        // 39 has id 40 and level 39. BarePass works out the same level from the index, so the two
        // formulas have to agree.
        xml += "<systemTemplate id=\"" + std::to_string(r + 1) + "\" level=\"" + std::to_string(r % 40) +
               "\" icon=\"i\" move=\"" + move + "\"/>";
    }
    xml += "</root>";
    XmlManager::ParseXml(XmlType::systemTemplate, xml);
    double passSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        FunctionPanel::ShowHideFunction();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(BarePass(moves, objects, player->level));
        const auto t2 = Clock::now();
        passSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        benchmark::ClobberMemory();
    }
    // Counts paths, not rows: 900 per iteration.
    state.SetItemsProcessed(state.iterations() * kRows * kPaths);
    state.counters["ratio_to_bare"] = passSeconds / bareSeconds;
    NetData::playerData.reset();
    eng::World::Reset();
}
BENCHMARK(BM_VisibilityPass)->Unit(benchmark::kMicrosecond);

// ---- reward panel

constexpr int kEntries = 200;

struct BareCell {
    std::string name, count;
    bool active = false;
};

// Fills cells from the front in a fixed order: items, fragments, heroes, resources. There's no
// bounds check, so cells must be at least as long as the bundle has entries.
int64_t BareList(const RewardData& rd, std::vector<BareCell>& cells) {
    size_t used = 0;
    int64_t sum = 0;
    // Hands out the next cell and switches it on. used is captured by reference, so after the
    // loops it tells where the unused cells begin.
    auto next = [&]() -> BareCell& {
        BareCell& c = cells[used++];
        c.active = true;
        return c;
    };
    // The list holds the addresses of the two vectors, so neither is copied for the loop.
    for (const auto& lists : {&rd.resultItem, &rd.resultPieceHero})
        for (const auto& item : *lists) {
            BareCell& c = next();
            c.name = item->name;
            // Cells are reused, so a single piece must write an empty text over what was there: 1
            // gives "", 7 gives "x7".
            c.count = item->num > 1 ? "x" + std::to_string(item->num) : std::string();
            sum += static_cast<int64_t>(c.name.size());
        }
    for (int32_t id : rd.resultHero) {
        BareCell& c = next();
        // The remainder picks one of two texts: 10001 asks for -50001, an even id for -50000. The
        // count isn't touched; with an unchanged bundle the heroes land in the same cells on each
        // pass, and theirs stays empty.
        c.name = DevozazTools::GetLanguage(-50000 - id % 2);
        sum += static_cast<int64_t>(c.name.size());
    }
    for (const auto& [type, amount] : rd.resultRes) {
        BareCell& c = next();
        c.name = DevozazTools::GetResLanguage(type);
        c.count = "x" + std::to_string(amount);
        sum += static_cast<int64_t>(c.name.size());
    }
    // Switches off what a longer bundle would have left on. With 200 entries in 200 cells there's
    // nothing left to do.
    for (size_t i = used; i < cells.size(); ++i) cells[i].active = false;
    return sum;
}

void BM_RewardPanelRebuild(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::World::Reset();
    eng::UiDriver driver;
    // Two one-row tables are enough, since all the items and fragments use id 200001 and all the
    // heroes 10001.
    XmlManager::ParseXml(XmlType::itemTemplate, "<root><itemTemplate id=\"200001\" name_i18n=\"-50501\" quality=\"2\" "
                                                "icon=\"item200001\" type=\"2\"/></root>");
    XmlManager::ParseXml(XmlType::heroBaseTemplate, "<root><heroBaseTemplate id=\"10001\" name_i18n=\"-50000\" "
                                                    "quality=\"4\" headImg=\"head10001\"/></root>");
    auto rd = std::make_shared<RewardData>();
    // 180 records with counts from 1 to 180: every third goes to the fragments, which makes 120
    // items and 60 fragments. With the 15 heroes and 5 resources below that is 200. The sum has to
    // stay equal to kEntries, as the bare cells and the final check both rely on it.
    for (int i = 0; i < kEntries - 20; ++i)
        (i % 3 == 2 ? rd->resultPieceHero : rd->resultItem).push_back(std::make_shared<ItemData>(i, 200001, 1 + i));
    for (int i = 0; i < 15; ++i) rd->resultHero.push_back(10001);
    for (int t = 1; t <= 5; ++t) rd->resultRes.Set(static_cast<ResType>(t), 100 * t);
    GameUIReward::RegisterTemplate();
    eng::Templates::Instantiate(GameUIReward::TemplateName);
    driver.Step();
    GameUIReward* panel = GameUIReward::instance();
    GameUIReward::ButtonOpen(rd, nullptr, false, true); // the cells made once, as by an earlier opening
    std::vector<BareCell> bare(kEntries);
    double panelSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // This overload takes no bundle; the static call before the loop has already supplied it,
        // so only the rebuild is timed.
        panel->ButtonOpen();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(BareList(*rd, bare));
        const auto t2 = Clock::now();
        panelSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        benchmark::ClobberMemory();
    }
    // A panel that left entries out would look faster than it is, so a wrong list length turns the
    // run into an error.
    if (panel->list.size() != static_cast<size_t>(kEntries)) state.SkipWithError("the list does not hold every entry");
    state.SetItemsProcessed(state.iterations() * kEntries);
    state.counters["ratio_to_bare"] = panelSeconds / bareSeconds;
    eng::World::Reset();
}
BENCHMARK(BM_RewardPanelRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
