// Combination skills and chain combos: a hero's big skill replaced by its combination while every
// partner lives, and an assistant hero stepping in after a big skill to cast its assist skill.
#include "src/battle/BattleManager.h"

#include "src/app/Debuger.h"
#include "src/app/InstanceManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/FighterData.h"
#include "src/battle/SkillData.h"
#include "src/battle/SkillFlow.h"
#include "src/battle/SkillTarget.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <utility>

namespace Devozaz {
namespace {

// An online battle counts as a replay here: the skill and its targets are taken from nowFlowInfo
// instead of being worked out on the spot.
bool Replaying() { return BattleManager::isOnline(); }

// The player's own record of a hero template, whichever side the fighter stands on.
std::shared_ptr<HeroData> PlayerHero(int32_t rid) {
    PlayerData* player = NetData::playerData.get();
    return player ? player->GetHero(rid) : nullptr;
}

void QueueSkill(BattleManager& bm, const std::shared_ptr<SkillData>& sd) {
    if (!sd || !sd->downloadList)
        return;
    if (DownloadManager* loader = DownloadManager::existing())
        loader->DownLoadSkill(&*sd->downloadList);
    bm.cachedObjs.insert(sd->downloadList->begin(), sd->downloadList->end());
}

// A pooled effect at the fighter's place, handed back after its time; false when none can be made.
bool PlaceEffect(std::string_view name, const FighterData& fd, float time) {
    InstanceManager* pool = InstanceManager::existing();
    if (!pool)
        return false;
    eng::GameObject* frame = fd.frame.Get();
    const eng::Vec3 rotation = frame ? frame->transform().eulerAngles() : eng::Vec3{};
    InstanceManager::Node e = pool->Create(std::string(name), fd.position, rotation);
    if (!e)
        return false;
    pool->DeCreate(e, time);
    return true;
}

// SkillFlow is added as a component and needs an object to live on, so the manager's own object
// stands in when the fighter's frame is gone.
eng::GameObject* CastHost(BattleManager& bm, FighterData& fd) {
    if (eng::GameObject* frame = fd.frame.Get())
        return frame;
    return bm.gameObject();
}

} // namespace

// The stored list keeps two entries in slot order, with null for a slot without an assistant, so
// an index still tells the slot. Enemy fighters' assistants are looked up in the player's records
// too.
void BattleManager::AddChainComboHero(int32_t site, HeroData& hd, bool we) {
    Fighters list;
    list.reserve(2);
    for (int32_t id : {hd.assistantHeroOne, hd.assistantHeroTwo}) {
        std::shared_ptr<HeroData> assistant = id != 0 ? PlayerHero(id) : nullptr;
        if (!assistant) {
            // An empty slot, or an assistant the player has no record of: no assistant there.
            list.push_back(nullptr);
            continue;
        }
        auto fd = std::make_shared<FighterData>(site, *assistant, we);
        fd->AddDown();
        if (!fd->prefab.empty())
            cachedObjs.insert(fd->prefab);
        fd->hp = 1;
        // Read after the FighterData constructor, which calls RefreshAttr on this hero. The level
        // is the attribute cut to a whole number plus one: 4 gives level 5, a missing attribute
        // level 1.
        const float* skill = assistant->attr.Find(AttributeType::skill);
        const int32_t lv = (skill ? static_cast<int32_t>(*skill) : 0) + 1;
        fd->assistSkillData = SkillData::Shared(assistant->assistSkill, lv, true); // shown, never written
        QueueSkill(*this, fd->assistSkillData);
        list.push_back(fd);
    }
    // Enemy sites are shifted by 100 so both sides share one map: site 3 is key 3 for our side and
    // 103 for the enemy.
    battleData->chainComboHero[we ? site : site + 100] = std::move(list);
}

// Picks what lastFighter casts as its big skill. The combination needs it to lead mainLowHeroList
// and every other hero of that list to be alive on its side; otherwise the plain skill is
// returned.
std::shared_ptr<SkillData> BattleManager::ChainSkill() {
    FighterData* f = lastFighter.get();
    if (!f)
        return nullptr;
    const bool replay = Replaying();
    if (f->mainLowHeroList.empty() || f->mainLowHeroList.front() != f->rid)
        return replay ? nowFlowInfo.skill : f->bigSkillData;
    const Fighters* side = &battleData->hero;
    if (!f->we) {
        // Waves count from 1, so turn 1 reads index 0. A turn of 0 wraps to a huge index, fails
        // the bound check and leaves no partner alive.
        const auto wave = static_cast<size_t>(f->turn - 1);
        side = wave < battleData->enemyWave.size() ? &battleData->enemyWave[wave] : nullptr;
    }
    std::vector<int32_t> alive;
    if (side)
        for (const Fighter& o : *side)
            if (o && o->hp > 0)
                alive.push_back(o->rid);
    // The search starts at the second entry, since the first is the caster. A list holding just
    // the caster has no partners to miss, so the test passes and the combination is cast.
    const bool partnersAlive =
        std::all_of(f->mainLowHeroList.begin() + 1, f->mainLowHeroList.end(),
                    [&](int32_t id) { return std::find(alive.begin(), alive.end(), id) != alive.end(); });
    if (!partnersAlive)
        return replay ? nowFlowInfo.skill : f->bigSkillData;
    if (replay) {
        if (!nowFlowInfo.skill)
            return nullptr;
        // A marked copy: the fighter's own skill stays unmarked for a cast without its partners.
        auto chain = std::make_shared<SkillData>(*nowFlowInfo.skill);
        chain->isChain = true;
        return chain;
    }
    auto chain = SkillData::Get(f->chainSkillId, f->bigSkillData ? f->bigSkillData->level : 1, true);
    chain->isChain = true;
    QueueSkill(*this, chain);
    return chain;
}

void BattleManager::GetChainHeroId(FighterData* fd) {
    std::shared_ptr<HeroData> hd = fd ? PlayerHero(fd->rid) : nullptr;
    if (!hd)
        return;
    // An even count picks the first assistant and an odd one the second, so counts 0, 1, 2 give
    // one, two, one.
    chainComboHeroId = fd->chainTimes % 2 == 0 ? hd->assistantHeroOne : hd->assistantHeroTwo;
    fd->chainTimes += 1;
}

// This routine brings in the assistant and settles ts, while DelayToShowChainSkill, started
// through BackCall, waits for ts and then casts nowSkill. Holding fd by value keeps the fighter
// alive across the waits.
eng::Routine BattleManager::DoChainSkill(Fighter fd, int32_t chainHeroId) {
    delayShowChainSkill = 2;
    deCreateEffect = 2;
    waitChangeModle = 1;
    baseWaitTime = 1.5f;
    addTime = 0.6f;
    battleData->nowFlow += 1;
    nowFlowType = FlowType::Chain;
    lastComboHero = fd;
    std::shared_ptr<HeroData> assistant = PlayerHero(chainHeroId);
    // Without the player's record of the assistant, a replay still has the skill it recorded.
    const int32_t skillId = assistant ? assistant->assistSkill : Replaying() ? nowFlowInfo.sid : 0;
    nowSkill = SkillData::Get(skillId, 1, true);
    QueueSkill(*this, nowSkill);
    // Must be emptied before the event goes out: DelayToShowChainSkill takes a filled ts as its
    // signal to cast, so a leftover from an earlier skill would release it with the wrong targets.
    ts.reset();
    DoEvent(EVENT_CHAINSKILL, {assistant, nowSkill->name, eng::Handler(this, &BattleManager::BackCall)});
    co_await eng::WaitSeconds(baseWaitTime);
    // The combo goes on without its appearance effect when that cannot be made.
    if (PlaceEffect(useEffect[12], *fd, deCreateEffect))
        co_await eng::WaitSeconds(waitChangeModle);
    if (fd->mod)
        fd->mod->SetActive(false);
    ChangeChainMod(fd.get(), chainHeroId);
    // WaitToInit parks a used assistant model far away, so one reused from chainModDic has to be
    // brought back to its parent's origin.
    if (fd->chainMod)
        fd->chainMod->transform().SetLocalPosition({0, 0, 0});
    if (Replaying()) {
        // An empty list is stored when no target was recorded, since a ts without a value would
        // keep DelayToShowChainSkill waiting.
        ts = nowFlowInfo.target.value_or(Fighters{});
        co_return;
    }
    Debuger::Log("offlineData");
    const bool picks = fd->type == FighterType::Hero && fd->we && !battleAuto &&
                       nowSkill->targetType != SkillTargetType::Self && nowSkill->targetRange != SkillTargetRange::All &&
                       battleData->battleType != BattleType::Boss;
    if (picks) {
        // Old picks are cleared first, or the wait below would end at once on them.
        fd->skillTarget.clear();
        DoEvent(EVENT_SKILLFOCUS, {fd.get(), nowSkill.get()});
        FighterData* picker = fd.get();
        co_await eng::WaitWhile([picker] { return picker->skillTarget.empty(); });
        ts = std::exchange(fd->skillTarget, {});
    } else {
        ts = SkillTarget(fd, nowSkill, nullptr).GetTargetList();
    }
}

void BattleManager::ChangeChainMod(FighterData* fd, int32_t chainHeroId) {
    if (!fd)
        return;
    eng::GameObject* model = nullptr;
    if (chainHeroId != 0) {
        auto known = fd->chainModDic.find(chainHeroId);
        // A stored handle that reads null counts as unknown, so a model that could not be made, or
        // whose object is gone, is tried again on the next call.
        if (known == fd->chainModDic.end() || !known->second) {
            Node made;
            std::shared_ptr<HeroData> assistant = PlayerHero(chainHeroId);
            InstanceManager* pool = InstanceManager::existing();
            eng::GameObject* frame = fd->frame.Get();
            if (assistant && pool && frame) {
                made = pool->Create(assistant->prefab, frame->transform().position(), frame->transform().eulerAngles());
                if (made) {
                    made->SetParent(fd->frame);
                    made->transform().SetLocalScale({fd->volume, fd->volume, fd->volume});
                }
            }
            known = fd->chainModDic.insert_or_assign(chainHeroId, made).first;
        }
        fd->chainMod = known->second;
        model = fd->chainMod.Get();
    } else {
        model = fd->mod.Get();
    }
    eng::Animator* ani = model ? model->GetComponentInChildren<eng::Animator>(true) : nullptr;
    fd->ani = ani ? eng::Ref<eng::Animator>(ani) : eng::Ref<eng::Animator>{};
    if (ani) {
        ani->SetFloat("speed", 0);
    }
}

void BattleManager::BackCall(const eng::Objs&) { StartRoutine(DelayToShowChainSkill(), "DelayToShowChainSkill"); }

eng::Routine BattleManager::DelayToShowChainSkill() {
    co_await eng::WaitSeconds(delayShowChainSkill);
    const std::optional<Fighters>* targets = &ts;
    // The delay alone is not enough, because the player may still be choosing. An empty list
    // counts as settled, since the test is for a value and not for entries.
    co_await eng::WaitWhile([targets] { return !targets->has_value(); });
    Fighter fd = lastComboHero;
    if (!fd)
        co_return;
    auto* cast = CastHost(*this, *fd)->AddComponent<SkillFlow>();
    cast->Init(battleData, fd, *ts, nowSkill, &BattleManager::ChainNextSkill, true);
    if (fd->powerEffect)
        fd->powerEffect->SetActive(false);
}

// Handed to each cast of the combo as its follow-up, including the casts started here, so it
// repeats while fourceNextSkill has entries. A replay, a Show battle or an empty side goes
// straight to the end.
void BattleManager::ChainNextSkill() {
    FighterData* fd = lastComboHero.get();
    if (fd && !Replaying() && battleData->battleType != BattleType::Show && !battleData->enemy.empty() &&
        !battleData->hero.empty() && !fd->fourceNextSkill.empty()) {
        std::shared_ptr<SkillData> skill = GetSkill(fd);
        ts = SkillTarget(lastComboHero, skill, nullptr).GetTargetList();
        auto* cast = CastHost(*this, *fd)->AddComponent<SkillFlow>();
        cast->Init(battleData, lastComboHero, *ts, skill, &BattleManager::ChainNextSkill, true);
        return;
    }
    ChainComboFlowEnd();
}

void BattleManager::ChainComboFlowEnd() {
    // The hero comes back also when the closing effect cannot be made.
    if (ChainLeader)
        PlaceEffect(useEffect[13], *ChainLeader, 2);
    StartRoutine(WaitToInit(), "WaitToInit");
}

eng::Routine BattleManager::WaitToInit() {
    Fighter fd = lastComboHero;
    if (fd) {
        if (eng::GameObject* frame = fd->frame.Get())
            frame->transform().SetPosition(fd->position);
    }
    co_await eng::WaitSeconds(1);
    if (fd) {
        // The model is moved far off rather than destroyed, since chainModDic keeps it for the
        // next combo.
        if (fd->chainMod)
            fd->chainMod->transform().SetLocalPosition({20000, 0, 0});
        ChangeChainMod(fd.get(), 0);
        if (fd->mod)
            fd->mod->SetActive(true);
    }
    // Cleared before FlowEnd runs, 2.5 seconds after the start in all, so the next flow finds no
    // combo hero left over.
    lastComboHero.reset();
    co_await eng::WaitSeconds(1.5f);
    FlowEnd();
}

} // namespace Devozaz
