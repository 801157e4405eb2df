// The common UI kit's cost on a busy screen.
//
// Item cells: filling 500 One_Item cells (built on empty objects, as a reward list makes them)
// from records of every kind the bag holds, per second and as a ratio to a bare loop that reads
// the same fields of the same records into plain strings.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/config/TableArchive.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/ItemData.h"
#include "src/main/cells/One_Item.h"

namespace {

using namespace Devozaz;
using Clock = std::chrono::steady_clock;

// ---- item cells

constexpr int kCells = 500;

// The library may call the benchmark function several times while it settles on an iteration
// count, so the static flag keeps the tables from being read and parsed again on the later calls.
void LoadTables() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    eng::Log::SetConsole(false);
    const std::filesystem::path dir = std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "assets" / "tables";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".xml") continue;
        // The extension test above guarantees at least four characters to cut, so the subtraction
        // can't wrap: "itemTemplate.xml" is classified as "itemTemplate".
        ArchiveEntryRule rule = ClassifyArchiveEntry(file.substr(0, file.size() - 4), "language_en-ww");
        if (rule.action != ArchiveEntryAction::Store) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        XmlManager::ParseXml(rule.type, text.str());
    }
    // Directory order is unspecified, so only after the loop are all the accepted tables sure to
    // be parsed.
    XmlManager::InitValue();
}

// Kinds and stars both repeat every eight records, so a given kind keeps the same star. Counts
// grow by 397 from 1: record 0 has 1, record 1 has 398 and record 499 has 198104, just under the
// point where the modulo would wrap.
std::vector<std::shared_ptr<ItemData>> Records() {
    const int32_t kinds[] = {200001, 200101, 200201, 200301, 100001, 100003, 300001, 600001};
    std::vector<std::shared_ptr<ItemData>> records;
    for (int i = 0; i < kCells; ++i) {
        auto r = std::make_shared<ItemData>(i + 1, kinds[i % std::size(kinds)], 1 + i * 397 % 200000);
        if (r->type == ItemType::Equip) r->SetStrengthLv(i % 5);
        r->star = i % 8;
        records.push_back(std::move(r));
    }
    return records;
}

// What a cell shows, written out without widgets.
struct Shown {
    std::string frame, icon, count, name, strength;
    bool mark = false, glow = false;
};

// Writes by index without a check, so out needs at least as many entries as records. The returned
// sum gives the caller a value to hold on to, which keeps the loop from being optimised away.
int64_t BareFill(const std::vector<std::shared_ptr<ItemData>>& records, std::vector<Shown>& out) {
    int64_t sum = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const ItemData& d = *records[i];
        Shown& s = out[i];
        s.frame = DataTools::GetQualitySpriteName(d.quality, 0);
        s.glow = static_cast<int32_t>(d.quality) > 4;
        s.icon = d.icon;
        // A single piece shows no count: 1 gives an empty text, 398 gives "x" and the shortened
        // number.
        s.count = d.num > 1 ? "x" + ValueTool::CutNum(d.num) : std::string();
        s.name = d.name;
        s.mark = d.type == ItemType::Item && (d.smallType == 1 || d.smallType == 7);
        // Level 3 gives "[FFBE00]+3"; level 0, or a record that isn't equipment, gives an empty
        // text.
        s.strength = d.type == ItemType::Equip && d.strengthLv() > 0 ? "[FFBE00]+" + std::to_string(d.strengthLv()) : "";
        sum += static_cast<int64_t>(s.count.size() + s.name.size()) + d.star;
    }
    return sum;
}

void BM_FillItemCells(benchmark::State& state) {
    LoadTables();
    eng::World::Reset();
    const std::vector<std::shared_ptr<ItemData>> records = Records();
    eng::Ref<eng::GameObject> list = eng::GameObject::Create("List");
    std::vector<One_Item*> cells;
    for (int i = 0; i < kCells; ++i)
        cells.push_back(eng::GameObject::Create(std::to_string(i), list)->AddComponent<One_Item>());
    // Sized before the clock starts, so the bare time holds no growth of the vector.
    std::vector<Shown> bare(records.size());
    double fillSeconds = 0, bareSeconds = 0;
    // Both fills run in each iteration, one straight after the other, so the time the library
    // reports covers the two together. The counters below use the separately summed seconds
    // instead.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kCells; ++i) cells[i]->InitFromItemData(records[i]);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(BareFill(records, bare));
        const auto t2 = Clock::now();
        fillSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCells);
    state.counters["cells_per_second"] = static_cast<double>(state.iterations()) * kCells / fillSeconds;
    // 1 would mean that a cell costs no more than the plain strings.
    state.counters["ratio_to_bare"] = fillSeconds / bareSeconds;
    eng::World::Reset();
}
BENCHMARK(BM_FillItemCells)->Unit(benchmark::kMicrosecond);

} // namespace
