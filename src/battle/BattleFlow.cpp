// The battle's course: a wave's entrance and opening, turns, the choice of the next flow, the
// flows themselves, death, revival and the end of a wave or of the battle.
#include "src/battle/BattleManager.h"

#include "src/app/AniManager.h"
#include "src/app/NotBuilt.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleTrace.h"
#include "src/battle/BuffControl.h"
#include "src/battle/FighterData.h"
#include "src/battle/PassiveSkillData.h"
#include "src/battle/SkillData.h"
#include "src/battle/SkillFlow.h"
#include "src/battle/SkillTarget.h"
#include "src/battle_view/GameUIBattle.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/battle_view/show/BattleShow.h"
#include "src/campaign/GuideManager.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/TableMemo.h"
#include "src/battle/ValueToolBattle.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/update/DownloadManager.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Devozaz {
namespace {

bool Has(const FighterData& fd, BuffType t) {
    return std::find(fd.buffTypes.begin(), fd.buffTypes.end(), t) != fd.buffTypes.end();
}

// Removes by identity and takes out every entry of the fighter, however often it was queued; a
// fighter that is not in the list leaves it unchanged.
void Drop(BattleManager::Fighters& list, const FighterData* fd) {
    list.erase(std::remove_if(list.begin(), list.end(), [fd](const auto& f) { return f.get() == fd; }), list.end());
}

// The list must not be empty; NextFlow tests that before each call. Taking from the front keeps
// the queues first in, first out.
BattleManager::Fighter PopFront(BattleManager::Fighters& list) {
    BattleManager::Fighter f = list.front();
    list.erase(list.begin());
    return f;
}

bool Contains(const BattleManager::Fighters& list, const FighterData* fd) {
    return std::any_of(list.begin(), list.end(), [fd](const auto& f) { return f.get() == fd; });
}

// The key is the wave number followed by the moment's letter: the opening of wave 2 looks up "2B"
// and its end "2E". A battle without talks, or a wave without that key, gives nothing.
std::optional<int32_t> TalkOf(const BattleData& bd, char moment) {
    if (!bd.battleTalk)
        return std::nullopt;
    auto it = bd.battleTalk->find(std::to_string(bd.battleIndex) + moment);
    if (it == bd.battleTalk->end())
        return std::nullopt;
    return it->second;
}

// The cast's object: the fighter's model root, or the manager's own object without a scene.
eng::GameObject* CastHost(BattleManager& bm, FighterData& fd) {
    if (eng::GameObject* frame = fd.frame.Get())
        return frame;
    return bm.gameObject();
}

void RecordCannotAct(FlowType flow, int32_t fid) {
    if (BattleTrace::On())
        BattleTrace::Record(trace::Act{flow, fid, 0, {}});
}

// A recorded flow is played as it stands: a server record's, or the show script's.
bool Replaying() { return BattleManager::isOnline(); }

// The record's targets of the flow being replayed.
BattleManager::Fighters RecordTargets(const BattleManager& bm) {
    // Returns a copy, so a cast can take the list over while the record keeps its own. A flow
    // recorded without targets gives an empty list, which DoCounter treats as a counter that
    // cannot be struck.
    return bm.nowFlowInfo.target.value_or(BattleManager::Fighters{});
}

} // namespace

// ---- a wave's entrance and opening

eng::Routine BattleManager::PrepareBattleWait() {
    BattleData& bd = *battleData;
    if (bd.battleIndex != 1 && bd.battleType != BattleType::Show)
        co_await NextWaveFade(); // the heroes walk on to the next marker
    else if (battleSite)
        GameUIBattle::Init();
    // Waves count from 1 and the vector from 0. A wave beyond the end of battleWander simply has
    // no wander.
    if (static_cast<size_t>(bd.battleIndex - 1) < bd.battleWander.size() && bd.battleWander[bd.battleIndex - 1])
        co_await SceneWander();
    // NextFlow lets lastFighter go first when it still has forced skills queued, so a fighter left
    // over from the previous wave must not survive into this one.
    lastFighter.reset();
    bd.enemy.clear();
    ClearBattle(false);
    bd.nowTurn = 0;
    GetHaloEffect(true);
    PlaceRig();
    // Heroes live through all the waves, so their hp and power are set up in wave 1 only and
    // carried on afterwards. The cooldown and skill order resets below the inner block run in
    // every wave.
    for (const Fighter& fd : bd.hero) {
        StandFighter(*fd, bd.battleIndex == 1);
        if (bd.battleIndex == 1) {
            // An hp of 0 means not yet computed; any other value was set beforehand and is kept.
            // The double cast drops the fraction, so 1234.7 becomes 1234.
            if (fd->hp == 0) {
                fd->hp = static_cast<float>(static_cast<int32_t>(ValueToolBattle::GetFighterHP(*fd)));
                fd->hpMax = fd->hp;
            }
            // A FarFight hero starts at a share of its hp and keeps the power it came with: 1000
            // hp at an hpPercent of 0.5 gives 500, while hpMax is untouched. In other battles
            // power starts from 0 before the star bonus is added.
            if (bd.battleType == BattleType::FarFight)
                fd->hp = static_cast<float>(static_cast<int32_t>(fd->hp * fd->hpPercent));
            else
                fd->power = 0;
            AddPowBeforeBattle(fd.get());
        }
        for (const auto& p : fd->passiveData)
            p->CDClear();
        // Both indices go back to 0, so each wave plays the opening order again before the cycle.
        fd->skillBeginOrderIndex = 0;
        fd->skillCycleOrderIndex = 0;
    }
    CreatePet(bd.heroPet, "HeroPet");
    // A wave number without a list leaves the enemy side empty, and outside show and replayed
    // battles NextFlow then takes the wave as won.
    if (static_cast<size_t>(bd.battleIndex - 1) < bd.enemyWave.size())
        for (const Fighter& fd : bd.enemyWave[static_cast<size_t>(bd.battleIndex - 1)])
            bd.enemy.push_back(fd);
    GetHaloEffect(false);
    for (const Fighter& fd : bd.enemy) {
        StandFighter(*fd, true);
        // Unlike the heroes, hpMax keeps the full value and only hp is scaled, so an enemy
        // entering with an hpPercent of 0.3 and 2000 hp stands at 600 of 2000.
        if (fd->hp == 0) {
            fd->hpMax = static_cast<float>(static_cast<int32_t>(ValueToolBattle::GetFighterHP(*fd)));
            fd->hp = static_cast<float>(static_cast<int32_t>(fd->hpMax * fd->hpPercent));
        }
    }
    CreatePet(bd.enemyPet, "EnemyPet");
    StartRoutine(BattleBegin(), "BattleBegin");
}

eng::Routine BattleManager::BattleBegin() {
    BattleData& bd = *battleData;
    if (BattleTrace::On())
        BattleTrace::Record(trace::Wave{bd.battleIndex});
    if (bd.battleType == BattleType::Show && bd.battleIndex == 1) {
        co_await PlayMovie();
        co_await eng::EndOfFrame();
        co_await eng::WaitSeconds(0.5f);
    }
    co_await CheckBossShow();
    DoEvent(EVENT_BATTLECHANGE);
    DoEvent(EVENT_TURNCHANGE);
    if (bd.battleType == BattleType::Normal || bd.battleType == BattleType::Show) {
        if (std::optional<int32_t> talk = TalkOf(bd, 'B'))
            co_await ShowTaskTalk(*talk);
        // Only the stage's own battle guide holds the wave: a guide left running from the city
        // would hold it for good.
        int32_t guideId = 0;
        GuideManager* guides = GuideManager::instance();
        // The order of the conditions matters: isNewGuided fills guideId before it is compared
        // with 0, and an id of 0 counts as no guide.
        const bool battleGuide =
            guides && guides->isNewGuided(GuideManager::GuideType::Battle, bd.levelID, guideId) && guideId != 0;
        GuideManager::GuideCheck(GuideManager::GuideType::Battle, bd.levelID, false);
        if (battleGuide) {
            co_await eng::NextFrame(); // the guide's panel takes it up from the next frame
            while (GuideManager::isGuide)
                co_await eng::NextFrame();
        }
    }
    if (battleSite)
        co_await BattleBeginShow(); // nothing to show without the scene, and nothing to wait for
    for (const Fighter& fd : bd.hero)
        TriggleTalk(TalkIF::Begin, fd.get());
    for (const Fighter& fd : bd.enemy)
        TriggleTalk(TalkIF::Begin, fd.get());
    // The Start report goes out once per wave, from here; the End report is sent by BattleResult
    // only when the whole battle is over.
    UserDataManager::Instance().mBattleDataManager->CmFightCheck(bd, BattleCheckType::Start);
    co_await eng::WaitSeconds(1);
    TurnBegin();
}

// ---- turns and the choice of the next flow

void BattleManager::TurnBegin() {
    BattleData& bd = *battleData;
    bd.nowFlow = 0;
    chainComboHeroId = 0;
    bd.nowTurn += 1;
    // The counter is raised first, so with a limit of 20 the twentieth turn is still played and
    // the call that makes it 21 ends the battle as a loss, even with both sides standing.
    if (bd.nowTurn > BattleData::BattleMaxTurn) {
        StartRoutine(BattleResult(false), "BattleResult");
        return;
    }
    if (BattleTrace::On())
        BattleTrace::Record(trace::Turn{bd.nowTurn});
    DoEvent(EVENT_TURNCHANGE);
    // flowers lists who has taken its turn; emptying it lets every living fighter be chosen again.
    // It has to happen before NextFlow, which would otherwise find nobody and open yet another
    // turn.
    flowers.clear();
    NextFlow();
}

// Picks exactly one thing to do and returns; the cast or routine it starts comes back here through
// one of the flow end methods. The order of the tests is the priority: a finished side, the last
// fighter's forced skills, death skills, the chain, counters, big skills, acters, and at last the
// fastest fighter that has not acted this turn.
void BattleManager::NextFlow() {
    BattleData& bd = *battleData;
    if (bd.battleType == BattleType::Show) {
        // The script decides every flow; without it there is nothing left to play.
        if (BattleShow* show = bd.battleShow.Get())
            show->NextStep();
        else
            BattleEnd();
        return;
    }
    if (Replaying()) {
        RecordTurnFlow();
        return;
    }
    // The enemy side is tested first, so when one cast empties both sides the wave counts as won.
    if (bd.enemy.empty()) {
        StartRoutine(BattleResult(true), "BattleResult");
        return;
    }
    if (bd.hero.empty()) {
        StartRoutine(BattleResult(false), "BattleResult");
        return;
    }
    // The skill is not removed here: GetSkill takes it from the queue inside the flow, and the
    // fighter keeps acting until its queue is empty.
    if (lastFighter && !lastFighter->fourceNextSkill.empty()) {
        StartRoutine(BattleTurnFlow(lastFighter), "BattleTurnFlow");
        return;
    }
    if (!deadCall.empty()) {
        Fighter fd = deadCall.front();
        DoDeadCall(fd);
        Drop(deadCall, fd.get()); // the first entry of this fighter
        return;
    }
    if (chainComboHeroId != 0) {
        const int32_t chainHeroId = chainComboHeroId;
        // Zeroed before the routine starts, so that the next pass through NextFlow does not start
        // the same link of the chain again.
        chainComboHeroId = 0;
        StartRoutine(DoChainSkill(lastFighter, chainHeroId), "DoChainSkill");
        return;
    }
    if (!counters.empty()) {
        StartRoutine(DoCounter(PopFront(counters)), "DoCounter");
        return;
    }
    if (!bigFighters.empty()) {
        StartRoutine(DoBig(PopFront(bigFighters)), "DoBig");
        return;
    }
    if (!acters.empty()) {
        StartRoutine(BattleTurnFlow(PopFront(acters)), "BattleTurnFlow");
        return;
    }
    Fighter fd = GetFastestFight();
    // Nobody is left to act, so the next turn begins. TurnBegin calls NextFlow again, and this
    // does not go round for ever because flowers is then empty and the turn limit stands above it.
    if (!fd) {
        TurnBegin();
        return;
    }
    // Marked before the flow starts, since the flow's end comes back to NextFlow and would choose
    // the same fighter again. Flows taken from the queues above are not marked here, so a counter
    // or a queued big skill does not use up the fighter's turn.
    flowers.push_back(fd);
    // A forced big skill replaces the normal action of this turn; the flag is cleared first so
    // that it serves once.
    if (fd->fourceBigSkill) {
        fd->fourceBigSkill = false;
        StartRoutine(DoBig(fd), "DoBig");
    } else {
        StartRoutine(BattleTurnFlow(fd), "BattleTurnFlow");
    }
}

// A linear search over both sides for the highest speed. Speed is read afresh at each call, so a
// change during the turn already affects who comes next.
BattleManager::Fighter BattleManager::GetFastestFight() {
    // Who already acted this turn is marked first: a look along the flowers per fighter cost
    // more than the rest of the choice.
    const uint32_t pass = ++flowPass;
    // Each call uses a new number, which makes the marks of earlier calls stale without a loop to
    // clear them.
    for (const Fighter& f : flowers)
        f->flowPass = pass;
    float best = -1;
    const Fighter* out = nullptr; // the handle is copied once, for the one returned
    for (const Fighters* side : {&battleData->hero, &battleData->enemy}) {
        for (const Fighter& fd : *side) {
            if (fd->flowPass == pass)
                continue;
            const float speed = ValueToolBattle::GetFighterAttr(*fd, AttributeType::speed);
            // Only a strictly higher speed replaces the best, so ties go to the heroes and then to
            // the earlier place in the line-up: with heroes at 120 and 150 and an enemy at 150,
            // the second hero acts. Starting from -1 lets a fighter with speed 0 act too.
            if (speed > best) {
                best = speed;
                out = &fd;
            }
        }
    }
    return out ? *out : nullptr;
}

// Taking a skill uses it up: forced skills leave their queue and the order indices move on, so
// call this once per action. A replayed flow returns the record's skill and touches none of that.
// The result is null when the fallback attackData is null, which BattleTurnFlow handles.
std::shared_ptr<SkillData> BattleManager::GetSkill(FighterData* fd) {
    if (Replaying())
        return nowFlowInfo.skill;
    // Wraps the cycle: with three entries, index 3 goes back to 0. An empty cycle also lands on 0
    // and is caught by the emptiness test before the last line indexes it.
    if (fd->skillCycleOrder && static_cast<size_t>(fd->skillCycleOrderIndex) >= fd->skillCycleOrder->size())
        fd->skillCycleOrderIndex = 0;
    // Forced skills come before both orders and are not checked against Silence or the fighter's
    // own skills, as the entries of the orders are.
    if (!fd->fourceNextSkill.empty()) {
        std::shared_ptr<SkillData> next = fd->fourceNextSkill.front();
        fd->fourceNextSkill.erase(fd->fourceNextSkill.begin());
        return next;
    }
    if (fd->fourceTriggleSkill) {
        std::shared_ptr<SkillData> forced = std::move(fd->fourceTriggleSkill);
        fd->fourceTriggleSkill.reset();
        return forced;
    }
    // An entry counts only if it is one of the fighter's own skill records, compared by pointer,
    // and the fighter is not silenced; otherwise the plain attack stands in. The index has moved
    // on by then, so a silenced fighter loses that entry rather than delaying it.
    auto usable = [fd](const std::shared_ptr<SkillData>& entry) {
        const bool owned = std::find(fd->skillData.begin(), fd->skillData.end(), entry) != fd->skillData.end();
        return !Has(*fd, BuffType::Silence) && owned ? entry : fd->attackData;
    };
    // The opening order is played once and the cycle repeats after it: an opening of skills 1, 2
    // and a cycle of 3, 4 gives 1, 2, 3, 4, 3, 4.
    if (fd->skillBeginOrder && static_cast<size_t>(fd->skillBeginOrderIndex) < fd->skillBeginOrder->size())
        return usable((*fd->skillBeginOrder)[static_cast<size_t>(fd->skillBeginOrderIndex++)]);
    if (!fd->skillCycleOrder || fd->skillCycleOrder->empty())
        return fd->attackData;
    return usable((*fd->skillCycleOrder)[static_cast<size_t>(fd->skillCycleOrderIndex++)]);
}

// ---- the flows

eng::Routine BattleManager::CannotAct(Fighter fd, FlowType ftype) {
    // Shared by the big skill and the counter. It triggers and refreshes no buffs, unlike a
    // stopped normal action, and it does not end the flow: the caller must call FlowEnd after it.
    nowFlowType = ftype;
    RecordCannotAct(ftype, fd->fid);
    DoEvent(EVENT_HURT, {fd.get(), 0});
    co_await eng::WaitSeconds(0.5f);
}

// The handle is taken by value because the routine outlives the call: its own copy keeps the
// fighter alive across the waits.
eng::Routine BattleManager::BattleTurnFlow(Fighter fd) {
    lastFighter = fd;
    battleData->nowFlow += 1;
    nowFlowType = FlowType::Normal;
    // A stopped fighter leaves before GetSkill is reached, so its place in the skill order does
    // not move.
    if (ControlMe(FlowType::Normal, fd.get())) {
        RecordCannotAct(FlowType::Normal, fd->fid);
        // A record's mark beginning with 9 says the stop already took its turn's effects.
        const bool marked = Replaying() && std::to_string(nowFlowInfo.tSkillId).starts_with('9');
        if (!marked) {
            buffControl->TriggerBuff(fd.get());
            DoEvent(EVENT_HURT, {fd.get(), 0});
        }
        // Comes after TriggerBuff on purpose: the record's hp replaces whatever the buffs left,
        // and the death test below then follows the record.
        if (Replaying())
            ActionStop();
        if (fd->hp <= 0) {
            Dead(fd);
            if (fd->ani)
                fd->ani->SetBool("die", true);
        }
        co_await eng::WaitSeconds(0.5f);
        if (!marked) {
            buffControl->RefreshBuff(fd.get());
            fd->SkillRefresh();
        }
        // FlowEnd and not FlowEndTrue: the refresh has just been done above, or must be skipped
        // for a marked record, and FlowEndTrue would do it in both cases.
        FlowEnd();
        co_return;
    }
    TriggleTalk(TalkIF::Normal, fd.get());
    std::shared_ptr<SkillData> skill = GetSkill(fd.get());
    if (!skill) {
        FlowEndTrue(); // a fighter without an attack has nothing to cast
        co_return;
    }
    if (skill->isBig)
        co_await eng::WaitSeconds(0.5f);
    if (Replaying()) {
        Fighters targets = RecordTargets(*this);
        // A follow-up skill of a record ends in FlowNextSkillEndTrue, which leaves the buff
        // refresh to the closing cast, and it makes no power change.
        if (XmlManager::GetValue(XmlType::skillTemplate, skill->id, "isNextSkill", false)) {
            auto* cast = CastHost(*this, *fd)->AddComponent<SkillFlow>();
            cast->Init(battleData, fd, std::move(targets), skill, &BattleManager::FlowNextSkillEndTrue, false);
            co_return;
        }
        if (!skill->isBig && !skill->iNextSkill)
            PowerChange(fd.get(), 1, 0);
        auto* cast = CastHost(*this, *fd)->AddComponent<SkillFlow>();
        cast->Init(battleData, fd, std::move(targets), skill, &BattleManager::FlowEndTrue, true);
        co_return;
    }
    // The chooser is made for this one cast: its list is taken, not copied.
    Fighters targets = std::move(SkillTarget(fd, skill, nullptr).tdl);
    // Big skills and follow-ups are left out, so a chain of casts changes power once. The replay
    // branch above applies the same test to keep power in step with a live battle.
    if (!skill->isBig && !skill->iNextSkill)
        PowerChange(fd.get(), 1, 0);
    auto* cast = CastHost(*this, *fd)->AddComponent<SkillFlow>();
    cast->Init(battleData, fd, std::move(targets), skill, &BattleManager::FlowEndTrue, true);
}

eng::Routine BattleManager::DoBig(Fighter fd) {
    lastFighter = fd;
    ChainLeader = fd;
    battleData->nowFlow += 1;
    // Big skills, counters and death skills all end in FlowEnd, so these extra casts do not run
    // the buff refresh that closes a normal action.
    if (ControlMe(FlowType::Big, fd.get())) {
        co_await CannotAct(fd, FlowType::Big);
        FlowEnd();
        if (fd->powerEffect)
            fd->powerEffect->SetActive(false);
        co_return;
    }
    nowFlowType = FlowType::Big;
    TriggleTalk(TalkIF::Big, fd.get());
    std::shared_ptr<SkillData> skill = ChainSkill();
    if (!skill) {
        FlowEnd(); // nothing to cast (a record naming a skill the fighter lacks)
        co_return;
    }
    Fighters targets;
    // The player is asked only for a hero of the own side, with auto play off, outside a Boss
    // battle, and when the skill leaves a choice: one aimed at the caster itself or covering the
    // whole range needs none.
    const bool picksItself = fd->type != FighterType::Hero || !fd->we || battleAuto ||
                             skill->targetType == SkillTargetType::Self ||
                             skill->targetRange == SkillTargetRange::All ||
                             battleData->battleType == BattleType::Boss;
    if (Replaying()) {
        targets = RecordTargets(*this);
    } else if (picksItself) {
        targets = std::move(SkillTarget(fd, skill, nullptr).tdl);
    } else {
        // Must be emptied before the event goes out: the wait below ends as soon as the list holds
        // something, so an old target would be taken for the player's choice.
        fd->skillTarget.clear();
        DoEvent(EVENT_SKILLFOCUS, {fd.get(), skill.get()});
        FighterData* picker = fd.get();
        // The condition may hold a bare pointer because fd in this routine keeps the fighter alive
        // for as long as the wait lasts.
        co_await eng::WaitWhile([picker] { return picker->skillTarget.empty(); });
        // Taken, not copied: a caster aimed at itself would otherwise hold itself for good.
        targets = std::exchange(fd->skillTarget, {});
    }
    if (fd->type == FighterType::Hero && skill->isChain) {
        DoEvent(EVENT_BIGSKILL, {fd->we, skill->name, fd->prefab, fd->oc, fd->volume});
        // Holds the big skill's display until pending downloads finish, and only then counts the
        // 1.8 seconds. Without a download manager the loop ends at once.
        while (DownloadManager* loader = DownloadManager::existing()) {
            if (!loader->isDownloading())
                break;
            co_await eng::NextFrame();
        }
        co_await eng::WaitSeconds(1.8f);
        GameUIPopInfo::DeletMod();
    }
    if (GameUIPopInfo::BigEffect)
        GameUIPopInfo::BigEffect->SetActive(false);
    auto* cast = CastHost(*this, *fd)->AddComponent<SkillFlow>();
    cast->Init(battleData, fd, std::move(targets), skill, &BattleManager::FlowEnd, true);
    // A record already fixes its flows, and NextFlow leaves for RecordTurnFlow before it looks at
    // the chain, so a replay has no use for a chain hero.
    if (!Replaying() && fd->type == FighterType::Hero)
        GetChainHeroId(fd.get());
    if (fd->powerEffect)
        fd->powerEffect->SetActive(false);
}

eng::Routine BattleManager::DoCounter(Fighter fd) {
    lastFighter = fd;
    battleData->nowFlow += 1;
    // A replayed counter strikes the record's targets; nothing else names them.
    Fighters targets = Replaying() ? RecordTargets(*this) : Fighters{};
    // The target is held weakly, so it may be gone by now; the list then stays empty and the
    // counter is dropped as unable to act.
    if (!Replaying())
        if (Fighter target = fd->counterTarget.lock())
            targets.push_back(std::move(target));
    if (ControlMe(FlowType::Counter, fd.get()) || targets.empty() || !fd->attackData) {
        co_await CannotAct(fd, FlowType::Counter);
        FlowEnd();
        co_return;
    }
    nowFlowType = FlowType::Counter;
    // The attack record may be the one every fighter of the skill shares: it is written only
    // when it carries the mark.
    if (fd->attackData->canCounter)
        fd->attackData->canCounter = false;
    auto* cast = CastHost(*this, *fd)->AddComponent<SkillFlow>();
    cast->Init(battleData, fd, std::move(targets), fd->attackData, &BattleManager::FlowEnd, true);
}

void BattleManager::DoDeadCall(const Fighter& fd) {
    lastFighter = fd;
    battleData->nowFlow += 1;
    nowFlowType = FlowType::Dead;
    std::shared_ptr<SkillData> skill = fd->deadSkill;
    if (!skill) {
        // Nothing to cast: the owner leaves now.
        Dead(fd);
        FlowEnd();
        return;
    }
    Fighters targets = Replaying() ? RecordTargets(*this) : SkillTarget(fd, skill, nullptr).GetTargetList();
    // Dead queues the owner of a death skill without taking it off its side, so the chooser or the
    // record may still name it; it must not be hit by its own last cast.
    Drop(targets, fd.get());
    auto* cast = CastHost(*this, *fd)->AddComponent<SkillFlow>();
    cast->Init(battleData, fd, std::move(targets), skill, &BattleManager::FlowEnd, true);
}

// Closes a normal action. The refresh has to come before FlowEnd, because the next flow can
// replace lastFighter at once.
void BattleManager::FlowEndTrue() {
    if (lastFighter) {
        buffControl->RefreshBuff(lastFighter.get());
        lastFighter->SkillRefresh();
    }
    FlowEnd();
}

// Ends a cast that is followed by another of the same action: buffs are shown but not refreshed,
// and waiting helpers are not called in between.
void BattleManager::FlowNextSkillEndTrue() {
    if (lastFighter) {
        buffControl->BuffShow(lastFighter.get());
        lastFighter->SkillRefresh();
    }
    DoEvent(EVENT_FLOWEND);
    NextFlow();
}

void BattleManager::FlowEnd() {
    if (nowHelpHeroList && !nowHelpHeroList->empty()) {
        StartRoutine(HelpHero(), "HelpHero"); // ends in the flow end and NextFlow
        return;
    }
    // Listeners hear of the end while lastFighter still names the fighter that acted; NextFlow may
    // change it.
    DoEvent(EVENT_FLOWEND);
    NextFlow();
}

void BattleManager::AddCounter(const Fighter& fd) { counters.push_back(fd); }

void BattleManager::AddDeadCall(const Fighter& fd) { deadCall.push_back(fd); }

// Does nothing in a live battle. In a replay it overwrites the hp worked out here, so small
// differences from the record cannot build up.
void BattleManager::ActionStop() {
    if (Replaying() && lastFighter)
        lastFighter->hp = static_cast<float>(nowFlowInfo.tAttackerHp);
}

// ---- power, death and revival

void BattleManager::AddPowBeforeBattle(FighterData* fd) {
    // The (star, power) steps of row 188, read once per table version rather than per fighter;
    // none without the row.
    using Steps = std::optional<std::vector<std::pair<int32_t, int32_t>>>;
    static TableMemo<int32_t, Steps> read;
    const Steps& steps = read.Get(188, [] {
        auto cell = XmlManager::GetValue(XmlType::constantTemplate, 188, "value", false);
        if (!cell)
            return Steps{};
        Steps out{std::in_place};
        // A pair that does not have exactly two fields, or whose fields are not whole numbers, is
        // skipped and the others still count.
        for (std::string_view pair : TableRead::Split(*cell, '|')) {
            std::vector<std::string_view> v = TableRead::Split(pair, ',');
            std::optional<int32_t> star = v.size() == 2 ? TableRead::TryInt(v[0]) : std::nullopt;
            std::optional<int32_t> power = v.size() == 2 ? TableRead::TryInt(v[1]) : std::nullopt;
            if (star && power)
                out->emplace_back(*star, *power);
        }
        return out;
    });
    if (!fd || !steps)
        return;
    float bonus = 0;
    // The last step the star reaches wins, not the highest, so the row has to list its steps by
    // rising star. With "2,10|4,25" a star of 1 gets 0, 3 gets 10 and 5 gets 25; the steps do not
    // add up.
    for (const auto& [star, power] : *steps)
        if (fd->star >= star)
            bonus = static_cast<float>(power);
    fd->power += bonus;
}

// The targets must be a list of their own, never a side's list itself, because Dead erases from
// hero and enemy while this loop runs. A null killer is allowed: the deaths then bring no line and
// no power.
void BattleManager::CheckDead(const Fighter& killer, const Fighters& targets) {
    haveBox = false;
    for (const Fighter& t : targets) {
        if (!t || t->hp > 0)
            continue;
        // A fighter already out of its side (dead before this cast) dies once only.
        const Fighters& side = t->we ? battleData->hero : battleData->enemy;
        if (!Contains(side, t.get()))
            continue;
        if (killer) {
            TriggleTalk(TalkIF::Kill, killer.get());
            PowerChange(killer.get(), 2, 0);
        }
        Dead(t);
    }
    // The caster can die by its own cast too. This also catches the owner of a death skill, which
    // is still on its side with no hp after casting, and sends it to Dead a second time.
    if (killer && killer->hp <= 0) {
        const Fighters& side = killer->we ? battleData->hero : battleData->enemy;
        if (Contains(side, killer.get()))
            Dead(killer);
    }
}

// Runs once for an ordinary fighter and twice for one with a pending death skill. The handle must
// not be an element of the queues or of a side's list: Drop shifts those, and the lines after it
// would then work on another fighter.
void BattleManager::Dead(const Fighter& fd) {
    // Leaves every queue first, so that no counter, big skill or extra action is still played for
    // it. This and the clearing below also apply to a fighter that is about to be revived.
    Drop(bigFighters, fd.get());
    Drop(counters, fd.get());
    Drop(acters, fd.get());
    if (fd->powerEffect)
        fd->powerEffect->SetActive(false);
    buffControl->ClearBuff(fd.get(), 2);
    buffControl->BuffShow(fd.get());
    PowerChange(fd.get(), 0, 0);
    // A revived fighter stays on its side, and neither the death event nor the drops follow.
    if (Resurgence(fd))
        return;
    // Traced as raised: a death-skill owner's first death too, before its death skill is queued.
    if (BattleTrace::On())
        BattleTrace::Record(trace::Dead{fd->fid});
    DoEvent(EVENT_DEAD, {fd.get()});
    // A fighter with a death skill comes here again after casting it; its halos go once.
    if (fd->fourceDeadCall || !fd->deadSkill)
        RemoveHalo(fd);
    // On the first visit the flag is set: it is cleared, the death skill is queued and the fighter
    // stays on its side to cast it. On the second visit the flag is down and the fighter really
    // leaves.
    if (fd->fourceDeadCall) {
        fd->fourceDeadCall = false;
        AddDeadCall(fd);
        return;
    }
    TriggleTalk(TalkIF::Die, fd.get());
    if (fd->ani)
        fd->ani->SetBool("die", true);
    // This is what ends a wave, since NextFlow looks for an empty side. The fighter stays in
    // allFighters and can still be found by its fid.
    Drop(fd->we ? battleData->hero : battleData->enemy, fd.get());
    if (fd->mod)
        StartRoutine(DeadDisappear(fd), "DeadDisappear");
    if (!fd->itemList.empty())
        StartRoutine(BuildBox(fd), "BuildBox");
}

// Uses the first Revive passive whose cdNow is below 1. The answer is given at once, but the hp
// follows half a second later in ShowResurgence, so until then the fighter stands on its side with
// none.
bool BattleManager::Resurgence(const Fighter& fd) {
    for (const auto& p : fd->passiveData) {
        if (p->speciel != SkillSpecielType::Revive || p->cdNow >= 1)
            continue;
        p->CDRest();
        auto attr = XmlManager::GetValue(XmlType::skillTriggerTemplate, p->id, "attribute");
        std::vector<std::string_view> fields = attr ? TableRead::Split(*attr, '|') : std::vector<std::string_view>{};
        // The amount comes from the second field of the cell, scaled by the passive's level. A
        // missing cell or one without a second field gives 0, and the revival is still played.
        const auto value = fields.size() > 1
                               ? static_cast<int32_t>(ValueToolAttr::GetSplitSum(p->level, fields[1], 10))
                               : 0;
        if (BattleTrace::On())
            BattleTrace::Record(trace::Revive{fd->fid, value});
        StartRoutine(ShowResurgence(fd, value), "ShowResurgence");
        return true;
    }
    return false;
}

eng::Routine BattleManager::ShowResurgence(Fighter fd, int32_t value) {
    if (fd->ani)
        fd->ani->SetBool("die", true);
    co_await eng::WaitSeconds(0.5f);
    AddHurt(fd.get(), true, false, false, false, static_cast<float>(value));
    if (fd->ani)
        fd->ani->SetBool("die", false);
}

// ---- the end of a wave and of the battle

eng::Routine BattleManager::BattleResult(bool win) {
    BattleData& bd = *battleData;
    co_await eng::WaitSeconds(1.5f);
    for (const Fighters* side : {&bd.hero, &bd.enemy})
        for (const Fighter& fd : *side) {
            buffControl->ClearBuff(fd.get(), 2);
            buffControl->BuffShow(fd.get());
        }
    if (win) {
        if (std::optional<int32_t> talk = TalkOf(bd, 'E'))
            co_await ShowTaskTalk(*talk);
        // With three waves, winning wave 1 or 2 continues and winning wave 3 falls through to the
        // end. The early return skips the End report, the win flag and the result event.
        if (bd.battleIndex < bd.battleIndexMax) {
            BattleEndCute();
            co_await eng::WaitSeconds(1.1f);
            bd.battleIndex += 1;
            StartRoutine(PrepareBattleWait(), "PrepareBattleWait");
            co_return;
        }
        if (AniManager* anis = battleSite ? AniManager::instance() : nullptr)
            for (const Fighter& fd : bd.hero)
                if (fd->ani)
                    anis->DoAct(fd->ani.Get(), Act::show);
        if (haveBox)
            co_await eng::WaitSeconds(2); // the drop icons fly
    }
    UserDataManager::Instance().mBattleDataManager->CmFightCheck(bd, BattleCheckType::End);
    bd.win = win;
    if (BattleTrace::On())
        BattleTrace::Record(trace::End{win});
    // Time scale is global to the engine, so a battle played at another speed would carry it over
    // into the result screen.
    eng::Time::SetTimeScale(1);
    BattleClear();
    DoEvent(EVENT_UIHIDE, {true});
    DoEvent(EVENT_HPUIHIDE, {true});
    DoEvent(EVENT_BATTLERESULT);
}

// Only the living heroes are treated, between waves. With BattleEndHp at 0.2 a hero with an hpMax
// of 1000 gets 200, whatever its current hp.
void BattleManager::BattleEndCute() {
    for (const Fighter& fd : battleData->hero) {
        AddHurt(fd.get(), true, false, false, false, fd->hpMax * BattleData::BattleEndHp);
        PowerChange(fd.get(), 3, BattleData::BattleEndPower);
        if (BattleTrace::On())
            BattleTrace::Record(trace::Power{fd->fid, fd->power});
        DoEvent(EVENT_POWERCHANGE, {fd.get()});
    }
}

// Empties only the queues of waiting actions. flowers is cleared by TurnBegin and lastFighter by
// PrepareBattleWait, while battleData stays for whoever reads the result.
void BattleManager::BattleClear() {
    deadCall.clear();
    bigFighters.clear();
    counters.clear();
    acters.clear();
}

} // namespace Devozaz
