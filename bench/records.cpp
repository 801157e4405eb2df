// A server record of a 20-turn battle of six against six, read and replayed headless on the
// virtual clock with the sample tables: records per second, for the reading alone and for the
// reading with the whole replay.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/app/GameControl.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRecord.h"
#include "src/battle_view/PauseManager.h"
#include "src/config/XmlManager.h"
#include "src/config/XmlType.h"
#include "tests/battle/RecordWriter.h"

namespace {

using namespace Devozaz;
using W = Devozaz::test::RecordWriter;

constexpr int kTurns = 20;

// Twenty turns: each of the twelve fighters strikes the one facing it for a little, so that
// everybody lives to the end and every turn has twelve flows.
std::vector<uint8_t> SixAgainstSix() {
    // Both sides field the same six, in order of site.
    const int32_t rids[] = {10001, 10002, 10003, 10004, 10101, 10103};
    W::Side ours, theirs;
    ours.rid = 10001;
    theirs.id = 2;
    theirs.rid = 10003;
    for (uint8_t s = 1; s <= 6; ++s) {
        W::Fighter f;
        f.site = s;
        f.rid = rids[s - 1];
        f.hp = 100000;
        f.skills = {{20003, 1}, {50001, 1}};
        ours.fighters.push_back(f);
        theirs.fighters.push_back(f);
    }
    W::Turns turns(kTurns);
    // Row 0 is our side, row 1 theirs. Sites count from 1, so column 0 stays unused.
    int32_t hp[2][7];
    for (auto& side : hp)
        for (int32_t& h : side)
            h = 100000;
    for (int t = 0; t < kTurns; ++t)
        for (int k = 0; k < 12; ++k) {
            // Even k is ours, odd k theirs, and each pair shares a site: k = 5 is fighter 103
            // striking fighter 3 for 105.
            const bool we = k % 2 == 0;
            const int32_t site = k / 2 + 1;
            W::Flow f;
            f.attacker = we ? site : 100 + site;
            // Taken from the running totals, so it includes hits from earlier in the same turn:
            // when 101 strikes back at k = 1, it has already lost the 100 dealt at k = 0.
            f.attackerHp = hp[we ? 0 : 1][site];
            // Turns 4, 9, 14 and 19, counted from 0, use 20003, the others 20001.
            f.sid = t % 5 == 4 ? 20003 : 20001;
            W::Hit h;
            h.fid = we ? 100 + site : site;
            h.hurt = -(100 + k);
            // Lowers the running total and stores the result in one go, so the record's hp agrees
            // from flow to flow. The hardest hit, 111 in each of twenty turns, takes 2,220 and
            // leaves 97,780, so nobody falls.
            h.hpAfter = hp[we ? 1 : 0][site] -= 100 + k;
            h.crit = k % 3 == 0;
            f.targets = {h};
            turns[static_cast<size_t>(t)].push_back(f);
        }
    return W::Pvp(1, true, {ours, theirs}, turns);
}

// Set by the result event and cleared by Replay before it starts the battle; the replay loop has
// no other sign that the battle is over.
bool ended = false;

void OnResult(const eng::Objs&) { ended = true; }

class Replays {
public:
    // Costly and done once: the tables are parsed before the manager is initialised and its tuning
    // read, the result handler is added a single time, and the record is encoded into a frame that
    // all the later reads share.
    Replays() {
        eng::Log::SetConsole(false);
        eng::World::Reset();
        root = eng::GameObject::Create("GameControl");
        root->AddComponent<GameControl>()->StopRoutine("StartUp");
        namespace fs = std::filesystem;
        for (const auto& e : fs::directory_iterator(fs::path(DEVOZAZ_SOURCE_DIR) / "assets/tables")) {
            // Files whose name, without its extension, matches no table type are skipped.
            std::optional<XmlType> type = XmlTypeFromName(e.path().stem().string());
            if (!type)
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            XmlManager::ParseXml(*type, s.str());
        }
        manager = BattleManager::instance();
        manager->Init();
        BattleManager::ReadTuning();
        PauseManager::isPause = false;
        manager->AddEvent(BattleManager::EVENT_BATTLERESULT, eng::Handler(&OnResult));
        frame = W::Frame(SixAgainstSix());
    }

    // A battle of the record, read; the number of flows it holds.
    size_t Read() {
        // Fresh battle data for each read, so nothing played in the last replay carries over into
        // this one.
        BattleManager::battleData = std::make_shared<BattleData>();
        BattleManager::battleData->battleType = BattleType::Arena;
        // Each read works on its own ReceiveParse made from frame, so the frame can serve the next
        // read too. It has to be in saveReceive before PrepareArena is called, and the flows are
        // counted from the record afterwards: 20 turns of 12 make 240.
        auto rp = std::make_shared<ReceiveParse>(*frame);
        rp->Reset();
        BattleManager::battleData->saveReceive = rp;
        manager->PrepareArena();
        size_t flows = 0;
        for (const auto& turn : BattleManager::battleData->record->battleFlow)
            flows += turn.size();
        return flows;
    }
    // Read, then played to the end; false when it stopped before.
    bool Replay() {
        Read();
        // Cleared before the routine starts; a flag left over from the previous replay would end
        // the loop at once.
        ended = false;
        manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
        while (!ended)
            if (!eng::World::Current().TickToNextDue())
                return false;
        return true;
    }

    eng::Ref<eng::GameObject> root;
    BattleManager* manager = nullptr;
    std::shared_ptr<ReceiveParse> frame;
};

// Built on the first call, ahead of the timing loop, so the setup isn't measured. Both benchmarks
// then use the same world and manager.
Replays& Shared() {
    static Replays r;
    return r;
}

void BM_ReadRecord(benchmark::State& state) {
    Replays& r = Shared();
    size_t flows = 0;
    // Keeps the result of the last read, which the "flows" counter reports.
    for (auto _ : state)
        benchmark::DoNotOptimize(flows = r.Read());
    state.SetItemsProcessed(state.iterations());
    state.counters["flows"] = static_cast<double>(flows);
    state.counters["bytes"] = static_cast<double>(r.frame->BodyRemaining());
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMicrosecond);

void BM_ReadAndReplayRecord(benchmark::State& state) {
    Replays& r = Shared();
    for (auto _ : state)
        if (!r.Replay()) {
            // A replay cut short would pass for a fast one, so the run is marked as failed and the
            // loop left.
            state.SkipWithError("the replay stopped before its end");
            break;
        }
    state.SetItemsProcessed(state.iterations());
    // battleData still belongs to the last replay, so this shows the turn it reached, or 0 if
    // there's no battle data.
    state.counters["turns"] = BattleManager::battleData ? BattleManager::battleData->nowTurn : 0;
}
BENCHMARK(BM_ReadAndReplayRecord)->Unit(benchmark::kMillisecond);

} // namespace
