// Battles that replay a server record: asking for a stored record, starting a battle from the
// reply that carries one, its set-up from the record, and the flow-by-flow replay.
#include "src/battle/BattleManager.h"

#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/InstanceManager.h"
#include "src/app/NotBuilt.h"
#include "src/battle/BattleData.h"
#include "src/battle/FighterData.h"
#include "src/config/XmlManager.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

#include "engine/core/Log.h"
#include "engine/res/Bundle.h"

#include <set>

namespace Devozaz {
namespace {

// A fresh battle of that kind, level and second start value, with its drops from rp.
std::shared_ptr<BattleData> NewBattle(int32_t id, BattleType type, int32_t dif, ReceiveParse* rp) {
    auto next = std::make_shared<BattleData>();
    next->levelID = id;
    next->difficulty = dif;
    next->battleType = type;
    next->iCanMaxSpeed = DevozazTools::CanMaxSpeed();
    // With no rp the battle keeps whatever rewardData it was constructed with. BattleRecordInfo
    // relies on that path: it passes nullptr and attaches the reward afterwards.
    if (rp) {
        next->rewardData = std::make_shared<RewardData>();
        next->rewardData->AnalysisNewDrop(*rp);
    }
    return next;
}

// A reader of its own over the bytes of a kept reply, at the start of the body.
std::shared_ptr<ReceiveParse> ReadAgain(const std::shared_ptr<ReceiveParse>& source) {
    // A null source is passed on as null, which CheckRecord turns into a refusal.
    if (!source)
        return nullptr;
    auto copy = std::make_shared<ReceiveParse>(*source);
    copy->Reset();
    return copy;
}

// Hands out the network manager's own reader, not a copy, so a Reset on the result moves the read
// position for every holder of it.
std::shared_ptr<ReceiveParse> Handled() {
    NetWorkManager* net = NetWorkManager::existing();
    return net ? net->GetReceive() : nullptr;
}

} // namespace

bool BattleManager::IsRecordKind(BattleType type) { return OnlinePVP(type) || type == BattleType::Multiplayer; }

// ---- asking for a stored record

void BattleManager::GoFight(int32_t id, BattleType type, std::shared_ptr<RewardData> rd) {
    if (nowHelpHeroList)
        nowHelpHeroList->clear();
    // The reply comes later, so the kind and the reward are parked in members before sending;
    // BattleRecordInfo picks them up from there.
    prepareBattleType = type;
    prepareBattleReward = std::move(rd);
    SendPackage sp(CM_BATTLE_REPLAYER);
    sp.addInt(id);
    sp.Send(SM_BATTLE_INFO, eng::Handler(this, &BattleManager::BattleRecordInfo), true);
}

void BattleManager::BattleRecordInfo(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(SM_BATTLE_INFO, eng::Handler(this, &BattleManager::BattleRecordInfo));
    // Holding the old battle, rather than its bare address, keeps it alive through the start, so
    // the comparison below cannot mistake a new battle allocated at the same address for the old
    // one.
    const std::shared_ptr<BattleData> before = battleData;
    // Inside a battle the scene is reused, so the record starts through GoFightAgain; its third
    // argument 1 selects the reply that has just arrived instead of the one the running battle was
    // built from.
    if (GameData::gameState == GameState::Battle)
        GoFightAgain(0, prepareBattleType, 1, nullptr);
    else
        GoFight(0, prepareBattleType, 0, nullptr);
    // A refused record started nothing: the battle before keeps its reward.
    if (prepareBattleReward && battleData && battleData != before)
        battleData->rewardData = prepareBattleReward;
}

// ---- starting a battle

bool BattleManager::CheckRecord(const BattleData& next) {
    // The whole set-up runs on a scratch battle, so the one in place (and the scene) stay as they
    // are when the record is refused.
    auto scratch = std::make_shared<BattleData>();
    // Only the inputs of the preparation are copied. The parse runs on a separate reader, so
    // next.saveReceive stays at the start of the body for the real preparation.
    scratch->levelID = next.levelID;
    scratch->difficulty = next.difficulty;
    scratch->battleType = next.battleType;
    scratch->saveReceive = ReadAgain(next.saveReceive);
    BattleManager* bm = instance();
    const std::set<std::string> kept = bm ? std::set<std::string>(bm->cachedObjs) : std::set<std::string>{};
    // PrepareArena and PrepareMultiplayer work on the shared battleData, so the scratch battle has
    // to take its place while they run. Both the normal and the caught path go on to the lines
    // that put the old battle and cachedObjs back.
    std::shared_ptr<BattleData> current = std::exchange(battleData, scratch);
    std::string error;
    try {
        if (!scratch->saveReceive)
            error = "no reply to read";
        else if (!bm)
            error = "no battle manager";
        else if (scratch->battleType == BattleType::Multiplayer)
            bm->PrepareMultiplayer();
        else
            bm->PrepareArena();
    } catch (const std::exception& e) {
        error = e.what();
    }
    battleData = std::move(current);
    if (bm)
        bm->cachedObjs = kept;
    if (error.empty())
        return true;
    eng::Log::Error("the battle record is refused and no battle starts: " + error);
    return false;
}

// Builds the new battle beside the current one and swaps it in after the check, so a refused
// record returns with battleData, the cached names and the help heroes untouched.
void BattleManager::GoFight(int32_t id, BattleType type, int32_t dif, std::shared_ptr<ReceiveParse> rp) {
    std::shared_ptr<BattleData> next = NewBattle(id, type, dif, rp.get());
    if (IsRecordKind(type)) {
        // The rewind has to follow NewBattle: when rp is this same reply, reading the drops has
        // already moved its position.
        next->saveReceive = Handled();
        if (next->saveReceive)
            next->saveReceive->Reset();
        if (!CheckRecord(*next))
            return;
    }
    if (BattleManager* bm = instance()) {
        bm->cachedObjs.clear();
        if (bm->nowHelpHeroList)
            bm->nowHelpHeroList->clear();
    }
    // The battle must be in place before the scene loads, because Battle::Awake chooses the rig
    // from its type and Battle::Start begins its preparation.
    battleData = std::move(next);
    if (GameControl* gc = GameControl::instance())
        gc->LoadScene(GameState::Battle);
}

void BattleManager::GoFightAgain(int32_t id, BattleType type, int32_t dif, std::shared_ptr<ReceiveParse> rp) {
    BattleManager* bm = instance();
    if (!bm)
        return;
    std::shared_ptr<BattleData> next;
    if (IsRecordKind(type)) {
        // With dif 1 the record is the reply just received; with any other value the current
        // battle's own reply is replayed. If neither exists the source is null and the check
        // refuses it.
        std::shared_ptr<ReceiveParse> source = dif == 1 ? Handled() : battleData ? battleData->saveReceive : nullptr;
        next = NewBattle(id, type, dif, rp.get());
        next->saveReceive = ReadAgain(source);
        if (!CheckRecord(*next))
            return;
    } else if (type == BattleType::Boss && battleData) {
        next = battleData; // the world boss filled it with the boss's values
        next->levelID = id;
        next->difficulty = dif;
        next->iCanMaxSpeed = DevozazTools::CanMaxSpeed();
        if (rp) {
            next->rewardData = std::make_shared<RewardData>();
            next->rewardData->AnalysisNewDrop(*rp);
        }
    } else {
        next = NewBattle(id, type, dif, rp.get());
    }
    next->again = true;
    if (bm->nowHelpHeroList)
        bm->nowHelpHeroList->clear(); // help heroes belong to the battle that was prepared with them
    // The old names are taken out first and the new set is filled by useEffect and whatever the
    // preparation adds. With old names A and B and new names B and C, the loop below drops A and
    // leaves B loaded, so it must run after PrepareData.
    std::set<std::string> old = bm->cachedObjs.Release();
    for (std::string_view e : useEffect)
        if (!e.empty())
            bm->cachedObjs.emplace(e);
    battleData = std::move(next);
    PrepareData();
    bm->StartRoutine(bm->PrepareBattleWait(), "PrepareBattleWait");
    InstanceManager* pool = InstanceManager::existing();
    DownloadManager* loader = DownloadManager::existing();
    for (const std::string& name : old) {
        if (bm->cachedObjs.contains(name))
            continue;
        if (pool)
            pool->RemovePool(name);
        if (loader)
            loader->RemoveSaveMod(name);
    }
    // Runs last, once the pools and the loader have been told to drop the names no longer needed.
    eng::res::Bundle::UnloadUnusedAssets();
}

void BattleManager::PrepareFromRecord() {
    try {
        if (battleData->battleType == BattleType::Multiplayer)
            PrepareMultiplayer();
        else
            PrepareArena();
        const BattleRecord& r = *battleData->record;
        eng::Log::Info("battle record " + std::to_string(r.battleID) + " read as " +
                       std::string(BattleRecord::KindName(battleData->battleType)) + ": " +
                       std::to_string(r.battleFlow.size()) + " turns, " +
                       std::to_string(battleData->allFighters.size()) + " fighters");
    } catch (const std::exception& e) {
        // Checked before the battle started; a failure here is logged and leaves no record.
        eng::Log::Error(std::string("the battle record cannot be prepared: ") + e.what());
        // Without a record RecordTurnFlow counts zero turns, so the battle goes straight to its
        // result.
        battleData->record.reset();
    }
}

void BattleManager::PrepareArena() {
    if (AudioManager* audio = AudioManager::existing())
        audio->PlayMusic("Music_Arena");
    // The constructor parses the whole reply. If it throws, the assignment never happens and the
    // exception reaches CheckRecord or PrepareFromRecord, which both catch it.
    battleData->record = std::make_shared<BattleRecord>(*battleData);
}

void BattleManager::PrepareMultiplayer() {
    if (AudioManager* audio = AudioManager::existing())
        audio->PlayMusic("Music_Elite");
    BattleData& bd = *battleData;
    constexpr XmlType kTable = XmlType::teamDuplicateTemplate;
    auto fightId = XmlManager::GetValue(kTable, bd.levelID, "fightId", false);
    // A missing cell and a cell that is not a number both end as an empty row and raise the same
    // error.
    std::optional<int32_t> row = fightId ? TableRead::TryInt(*fightId) : std::nullopt;
    if (!row)
        throw TableDataError(TableRead::ContextOf(kTable, bd.levelID, "fightId") + ": missing or not a number");
    InitEnemy(*row);
    bd.record = std::make_shared<BattleRecord>(bd);
}

// ---- the replay

void BattleManager::RecordTurnFlow() {
    BattleData& bd = *battleData;
    const BattleRecord* record = bd.record.get();
    const auto turns = static_cast<int32_t>(record ? record->battleFlow.size() : 0);
    // nowTurn counts from 1 and nowFlow from 0: turn 2, flow 0 is battleFlow[1][0]. With 3 turns,
    // a nowTurn of 0 or 4 ends the battle.
    if (bd.nowTurn < 1 || bd.nowTurn > turns) {
        StartRoutine(BattleResult(false), "BattleResult");
        return;
    }
    const std::vector<BattleRecord::FlowInfo>& flows = record->battleFlow[static_cast<size_t>(bd.nowTurn - 1)];
    // A turn with no flows lands here at once, since 0 >= 0.
    if (bd.nowFlow >= static_cast<int32_t>(flows.size())) {
        // Every replay ends this way, whatever its outcome: the result reads the record's win.
        if (bd.nowTurn >= turns)
            StartRoutine(BattleResult(false), "BattleResult");
        else
            TurnBegin();
        return;
    }
    nowFlowInfo = flows[static_cast<size_t>(bd.nowFlow)];
    NextFlowNet();
}

void BattleManager::NextFlowNet() {
    // A copy of the pointer, so the fighter handed to the routines does not depend on nowFlowInfo,
    // which the next flow overwrites.
    Fighter fd = nowFlowInfo.attack;
    switch (nowFlowInfo.type) {
    // Deaths, counters and big skills are flows of their own in the record, so the matching local
    // queue is emptied before the recorded action plays.
    case FlowType::Dead:
        deadCall.clear();
        DoDeadCall(fd);
        break;
    case FlowType::Counter:
        counters.clear();
        StartRoutine(DoCounter(fd), "DoCounter");
        break;
    case FlowType::Big:
        bigFighters.clear();
        PowerChange(fd.get(), 0, 0);
        StartRoutine(DoBig(fd), "DoBig");
        break;
    case FlowType::Normal: StartRoutine(BattleTurnFlow(fd), "BattleTurnFlow"); break;
    case FlowType::Chain: StartRoutine(DoChainSkill(fd, nowFlowInfo.assistantHeroRid), "DoChainSkill"); break;
    }
}

void BattleManager::ForceEndBattle() {
    BattleData* bd = battleData.get();
    if (!bd || !bd->record || bd->record->battleFlow.empty())
        return;
    // Moves the position just past the last flow. With 5 turns and 7 flows in the last, it becomes
    // turn 5, flow 7, and the next RecordTurnFlow finds 7 >= 7 and 5 >= 5 and starts the result.
    // Whatever is playing now is not stopped here.
    bd->nowTurn = static_cast<int32_t>(bd->record->battleFlow.size());
    bd->nowFlow = static_cast<int32_t>(bd->record->battleFlow.back().size());
}

} // namespace Devozaz
