/*
 * Decides a whole cast when constructed and hands the numbers out later. InitHurtValue judges each
 * target once, adds the buffs at once, splits the value over the hits and lets HitTriggers collect
 * the passives that fire into triggleSkills. The damage itself waits: AddHurt applies one hit of
 * one target, while DoTriggle takes out the collected skills of one kind and sums them for
 * AddComboHurt, which must come after it. A replayed cast takes its outcomes and triggers from the
 * record and rolls nothing. Negative values are damage throughout.
 */
#include "src/battle/SkillValue.h"

#include "src/app/AniManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/BuffControl.h"
#include "src/battle/BuffData.h"
#include "src/battle/FighterData.h"
#include "src/battle/PassiveSkillData.h"
#include "src/battle/SkillData.h"
#include "src/battle/SpareLists.h"
#include "src/battle/ValueToolBattle.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Devozaz {
namespace {

bool Carries(const FighterData* fd, BuffType t) {
    return std::find(fd->buffTypes.begin(), fd->buffTypes.end(), t) != fd->buffTypes.end();
}

// Keeps a fighter that appears twice among the targets from setting off its hurt or kill triggers
// twice.
void AddOnce(SkillValue::Fighters& list, const SkillValue::Fighter& fd) {
    if (std::find(list.begin(), list.end(), fd) == list.end())
        list.push_back(fd);
}

bool IsBossKind(BattleType t) {
    return t == BattleType::Boss || t == BattleType::TreasureBoss || t == BattleType::GuildBoss;
}

// May be null, so callers test it before each use.
BuffControl* Buffs() { return BattleManager::buffControl.get(); }

// Whether fd has a passive of this kind that fires on itself.
bool HasSelfPassive(const FighterData& fd, SkillTriggerType type) {
    return std::any_of(fd.passiveData.begin(), fd.passiveData.end(), [type](const auto& p) {
        return p->triggerType == type && p->triggerTargetType == SkillTargetType::Self;
    });
}

// The record flow whose values a replayed cast takes instead of rolling; null when simulated.
const BattleRecord::FlowInfo* Recorded() {
    // The kind is read in place; the manager is looked up only for a replay.
    if (!BattleManager::isOnline())
        return nullptr;
    BattleManager* bm = BattleManager::existing();
    return bm ? &bm->nowFlowInfo : nullptr;
}

// A passive's buff goes on its own fighter; made by that fighter when it is one for itself.
void GivePassiveBuff(const PassiveSkillData& p, FighterData* owner, FighterData* caster) {
    if (p.triggerBuff && Buffs())
        Buffs()->AddBuff(p.triggerBuff->isMe ? owner : caster, owner, *p.triggerBuff);
}

} // namespace

// The caster, the skill and the targets must not be null, as they are used without a test; the
// battle data may be. replayed_ has to be set before InitHurtValue runs, because the trigger
// methods it calls branch on it.
SkillValue::SkillValue(std::shared_ptr<BattleData> bd, Fighter m, const Fighters& tfds, std::shared_ptr<SkillData> sd)
    : battleData(std::move(bd)), skillData(std::move(sd)), myData(std::move(m)), replayed_(Recorded() != nullptr) {
    InitHurtValue(tfds);
}

void SkillValue::InitHurtValue(const Fighters& targetData) {
    isHit.clear();
    isCrit.clear();
    isWithstand.clear();
    isIgnoreDefense.clear();
    isHurtValue.clear();
    const SkillData* sd = skillData.get();
    FighterData* me = myData.get();
    const bool bossKind = battleData && IsBossKind(battleData->battleType);
    // The entry is opened before the loop so that each target, hit or missed, can be appended to
    // it through back().
    if (bossKind)
        battleData->hurtRecord.push_back({me->rid, sd->id, {}, {}});
    const BattleRecord::FlowInfo* record = Recorded();
    // A copy, since DoTriggle moves entries out and erases them while the record has to stay
    // whole. It is loaded before the first target because JudgeTriggerSkillSelf reads it during
    // the loop.
    if (record)
        triggleSkills = record->TriggleSkills.value_or(std::vector<TriggleSkill>{});
    // The decision's own lists take the storage of the cast before.
    ScratchList<Fighters> hitList, damaged, killed;
    ScratchList<std::vector<bool>> rolled;
    // A combo of 2 means three hits; zero or less still leaves one.
    const int32_t n = std::max(sd->functionPart.combo, 0);
    const size_t hits = static_cast<size_t>(n) + 1;
    for (Flags* perTarget : {&isHit, &isCrit, &isWithstand, &isIgnoreDefense})
        perTarget->reserve(targetData.size(), hits);
    isHurtValue.reserve(targetData.size(), hits);
    hitList->reserve(targetData.size());
    for (size_t i = 0; i < targetData.size(); ++i) {
        const Fighter& t = targetData[i];
        const BattleRecord::HurtInfo* recorded =
            record && record->hurt && i < record->hurt->size() ? &(*record->hurt)[i] : nullptr;
        // In a replay a target without an entry in the record counts as missed. A simulated cast
        // without battle data misses everybody.
        bool hit = record ? recorded && recorded->isHit : battleData && ValueToolBattle::JudgeHit(*me, *t, *sd);
        bool crit = false, withstand = false, ignore = false;
        float v = 0;
        if (hit) {
            // Judged before crit and damage, so a buff from a Hit passive has already been handed
            // out when those are worked out. It runs once for each target hit.
            JudgeTriggerSkillSelf(SkillTriggerType::Hit, myData);
            const std::vector<bool>* landed = nullptr;
            if (recorded) {
                crit = recorded->isCrit;
                withstand = recorded->isWithstand;
                ignore = recorded->isIgnoreDefense;
                v = recorded->hurtValue;
                if (recorded->buffL)
                    landed = &*recorded->buffL;
            } else {
                crit = ValueToolBattle::JudgeCrit(*me, *t, *sd);
                withstand = ValueToolBattle::JudgeWithstand(*t, *sd, me);
                ignore = ValueToolBattle::JudgeIgnoreDefense(*me, *sd, t.get());
                v = ValueToolBattle::GetSkillHurt(*me, *t, *sd, crit, withstand, ignore);
                if (ValueToolBattle::JudgeBuff(*me, *t, *sd, *rolled))
                    landed = &*rolled;
            }
            hasCrit = hasCrit || crit;
            if (v < 0) {
                AddOnce(*damaged, t);
                // A forecast, as this cast's own damage is not applied yet: v of -120 against 100
                // hp gives -20, so the target joins killed and can set off KillMove.
                if (v + t->hp <= 0)
                    AddOnce(*killed, t);
            }
            if (landed && sd->buffList && Buffs()) {
                // Flag k belongs to buff k of the skill; the shorter of the two lists ends the
                // walk.
                for (size_t k = 0; k < landed->size() && k < sd->buffList->size(); ++k) {
                    if (!(*landed)[k])
                        continue;
                    const BuffData& b = *(*sd->buffList)[k];
                    if (recorded) {
                        // The buff keeps the value the record gives it.
                        BuffData valued = b;
                        const auto& values = recorded->buffValueList;
                        // Written to a copy because the skill's own BuffData is used again by
                        // later casts. A value the record lacks becomes 0.
                        valued.remainValue = values && k < values->size() ? static_cast<float>((*values)[k]) : 0;
                        Buffs()->AddBuff(me, b.isMe ? me : t.get(), valued);
                    } else {
                        Buffs()->AddBuff(me, b.isMe ? me : t.get(), b);
                    }
                }
            }
            hitList->push_back(t);
        } else {
            // A miss asks the target's own passives, not the caster's.
            JudgeTriggerSkillSelf(SkillTriggerType::Avoid, t);
        }
        if (bossKind) {
            battleData->hurtRecord.back().tid.push_back(t->fid);
            battleData->hurtRecord.back().hurt.push_back(static_cast<int32_t>(v));
        }
        // n + 1 hits: the first n take the whole part's even share, the last the rest.
        const int32_t q = static_cast<int32_t>(v) / (n + 1);
        // One judgement covers all hits of a target, so a combo cannot crit on one hit and miss on
        // another.
        isHit.AddRow(hit);
        isCrit.AddRow(crit);
        isWithstand.AddRow(withstand);
        isIgnoreDefense.AddRow(ignore);
        isHurtValue.AddRow(static_cast<float>(q));
        // The last hit takes what truncation left, so the hits add up to v. With v = -100 and n =
        // 2, q is -33 and the row becomes -33, -33, -34. Any fraction of v lands here as well.
        isHurtValue[i][hits - 1] = v - static_cast<float>(n * q);
    }
    // HitTriggers reads the first fighter of hitList, so it must not be called with an empty one.
    if (!hitList->empty())
        HitTriggers(*hitList, *damaged, *killed);
}

// Runs once per cast, after all targets are judged. The order is the caster's own passives, the
// skill's special, its side's follow-ups, then the hurt side's helpers and passives, and kills
// last.
void SkillValue::HitTriggers(const Fighters& hitList, const Fighters& damaged, const Fighters& killed) {
    // One crit on any target is enough, and several crits still ask the passives once.
    if (hasCrit)
        JudgeTriggerSkillSelf(SkillTriggerType::Crit, myData);
    // Pairs a buff found on a hit target with the kind of caster passive it sets off. One carrier
    // among the targets is enough, and each pair is asked once however many carry it.
    struct Carried {
        BuffType buff;
        SkillTriggerType trigger;
    };
    static constexpr Carried kCarried[] = {
        {BuffType::Poison, SkillTriggerType::Poison}, {BuffType::Burn, SkillTriggerType::Fire},
        {BuffType::Stun, SkillTriggerType::Stun},     {BuffType::Frozen, SkillTriggerType::Frozen},
        {BuffType::Stone, SkillTriggerType::Stone},
    };
    // A simulated cast looks at the caster's passives first: most casters have none of these
    // kinds, and then the targets' buffs need no walk. A replay takes its record's triggers.
    for (const Carried& c : kCarried) {
        if ((replayed_ || HasSelfPassive(*myData, c.trigger)) &&
            std::any_of(hitList.begin(), hitList.end(), [&](const Fighter& t) { return Carries(t.get(), c.buff); }))
            JudgeTriggerSkillSelf(c.trigger, myData);
    }
    JudgeSpeciel(*skillData, myData.get(), hitList,
                 {SkillSpecielType::Exorcism, SkillSpecielType::Clean, SkillSpecielType::Disperse,
                  SkillSpecielType::Move});
    if (skillData->speciel == SkillSpecielType::HitFly) {
        // Only the first hit target's immunity counts: with Fat in it no follow-up is judged for
        // the whole list, otherwise all hit targets are passed on.
        const std::vector<BuffType>& immune = hitList.front()->buffImmunity;
        if (std::find(immune.begin(), immune.end(), BuffType::Fat) == immune.end())
            JudgeTriggerSkill(SkillTriggerType::HitFly, hitList);
    }
    // A heal or a pure buff lowers nobody's hp and ends here; killed is then empty too, as it is
    // filled only from damaged targets.
    if (damaged.empty())
        return;
    JudgeHelpSkill(SkillTriggerType::Hurted, damaged);
    for (const Fighter& t : damaged)
        JudgeTriggerSkillSelf(SkillTriggerType::Hurted, t);
    if (!killed.empty())
        JudgeSpeciel(*skillData, myData.get(), killed, {SkillSpecielType::KillMove});
}

// Applies one hit that was decided earlier and returns whether it landed. fd is the caster, who
// may drain hp, and td the target at row index. A Buff skill has no value to apply and counts as
// landed.
bool SkillValue::AddHurt(FighterData* fd, FighterData* td, int32_t combo, int32_t index) {
    if (!battleData || skillData->skillType == SkillType::Buff)
        return true;
    // The signs are tested before the casts to size_t, where a negative number would turn into a
    // huge one. A hit outside the table is logged and dropped.
    if (index < 0 || static_cast<size_t>(index) >= isHurtValue.size() || combo < 0 ||
        static_cast<size_t>(combo) >= isHurtValue[index].size()) {
        eng::Log::Error("skill " + std::to_string(skillData->id) + ": no hit " + std::to_string(combo) +
                        " on target " + std::to_string(index));
        return false;
    }
    const bool hit = isHit[index][combo] != 0;
    const bool crit = isCrit[index][combo] != 0;
    const float v = isHurtValue[index][combo];
    BattleManager* bm = BattleManager::instance();
    // Without a manager nothing is applied, but the caller still learns the decided outcome.
    if (!bm)
        return hit;
    bm->AddHurt(td, hit, crit, isWithstand[index][combo] != 0, isIgnoreDefense[index][combo] != 0, v);
    const float b = ValueToolBattle::GetFighterAttr(*fd, AttributeType::blood);
    if (v < 0) {
        // The blood attribute counts in ten-thousandths of the damage of this one hit. With v =
        // -505 and b = 1500 the product is 75.75, so the caster gets 75 back; with v = -5 it
        // truncates to 0 and no call is made.
        const float s = std::trunc(v * b * -0.0001f);
        if (s != 0)
            bm->AddHurt(fd, hit, crit, false, false, std::max(s, 1.0f));
    }
    return hit;
}

// Takes every entry of this kind out of triggleSkills, so a second call for the same kind returns
// false. Entries of other kinds stay for their own moment. Returns true when at least one trigger
// skill is ready for AddComboHurt.
bool SkillValue::DoTriggle(SkillTriggerType triggerType) {
    if (triggleSkills.empty())
        return false;
    std::vector<TriggleSkill> collected;
    std::vector<FighterData*> fighters;
    std::vector<std::string> names;
    for (auto it = triggleSkills.begin(); it != triggleSkills.end();) {
        // A recorded trigger whose passive the fighter lacks carries no trigger skill.
        if (!it->triggerSkill || it->triggerSkill->triggerType != triggerType) {
            ++it;
            continue;
        }
        // A passive without a trigger skill has nothing to show or add; it is removed from the
        // list but not collected.
        if (it->triggerSkill->triggerSkill != 0) {
            fighters.push_back(it->trigger.get());
            names.push_back(it->triggerSkill->name);
            // The move comes after the fighter and name are read, since it empties the entry's
            // pointers. The erase below then drops the hollow element.
            collected.push_back(std::move(*it));
        }
        it = triggleSkills.erase(it);
    }
    if (collected.empty())
        return false;
    // The sums are ready before the combo event goes out.
    ComboValue(collected);
    if (BattleManager* bm = BattleManager::instance())
        bm->DoEvent(BattleManager::EVENT_COMBO, {fighters, names});
    // One second for the first skill and 0.3 for each further one: three skills give 1.6.
    comboTime = static_cast<float>(collected.size() - 1) * 0.3f + 1.0f;
    return true;
}

// Merges several trigger skills into one value per target position. Values add up, so -50 and -30
// at position 0 give -80, and a flag is set when any of the skills has it.
void SkillValue::ComboValue(const std::vector<TriggleSkill>& ts) {
    cCrit.clear();
    cWithstand.clear();
    cIgnoreDefense.clear();
    cHurtValue.clear();
    for (const TriggleSkill& e : ts) {
        // Passives a fighter fired on itself carry no targets and add nothing here.
        if (!e.targets)
            continue;
        // The last entry with targets supplies the fighters, while the sums go by position. The
        // entries of one call are therefore expected to list the same targets in the same order.
        cTarget = *e.targets;
        for (size_t p = 0; p < e.targets->size(); ++p) {
            if (cHurtValue.size() <= p) {
                cCrit.push_back(false);
                cWithstand.push_back(false);
                cIgnoreDefense.push_back(false);
                cHurtValue.push_back(0);
            }
            // Help passives have targets but no numbers; such an entry still makes a position,
            // with 0 added.
            if (e.hurtValue && p < e.hurtValue->size())
                cHurtValue[p] += (*e.hurtValue)[p];
            if (e.isCrit && p < e.isCrit->size() && (*e.isCrit)[p])
                cCrit[p] = true;
            if (e.isWithstand && p < e.isWithstand->size() && (*e.isWithstand)[p])
                cWithstand[p] = true;
            if (e.isIgnoreDefense && p < e.isIgnoreDefense->size() && (*e.isIgnoreDefense)[p])
                cIgnoreDefense[p] = true;
        }
    }
}

// Applies the sums of the last DoTriggle, adjusted by what addValue reports. HitFly and
// CutWaterMelon multiply by a float (-200 with 1.5 gives -300), Poison adds one number per target,
// and a replay uses the sum as it stands. Other kinds apply no value.
void SkillValue::AddComboHurt(SkillTriggerType triggerType, const std::any& addValue) {
    BattleManager* bm = BattleManager::instance();
    AniManager* am = AniManager::instance();
    for (size_t p = 0; p < cTarget.size() && p < cHurtValue.size(); ++p) {
        FighterData* t = cTarget[p].get();
        std::optional<float> value;
        if (Recorded())
            value = cHurtValue[p];
        else if (triggerType == SkillTriggerType::HitFly || triggerType == SkillTriggerType::CutWaterMelon) {
            // The pointer form of any_cast gives null for any type but exactly float, so a double
            // or an empty addValue leaves value unset instead of throwing.
            if (const float* f = std::any_cast<float>(&addValue))
                value = cHurtValue[p] * *f;
        } else if (triggerType == SkillTriggerType::Poison) {
            if (const auto* list = std::any_cast<std::vector<float>>(&addValue))
                value = cHurtValue[p] + (p < list->size() ? (*list)[p] : 0.0f);
        }
        // Passed as a hit without a roll, as follow-up skills judge crit, withstand and defense
        // but not avoidance.
        if (value && bm)
            bm->AddHurt(t, true, cCrit[p], cWithstand[p], cIgnoreDefense[p], *value);
        // The hurt act plays even when no value was applied.
        if (am)
            am->BreakAct(t->ani.Get(), Act::hurt);
    }
}

// Carries out the skill's special only if it is in sst, so the caller decides which kinds may act
// at this moment; KillMove, for one, is offered only with the killed targets. A skill has a single
// speciel, so at most one entry acts. sd may be a skill or a passive.
void SkillValue::JudgeSpeciel(const SkillBase& sd, FighterData* fd, const Fighters& tds,
                              std::initializer_list<SkillSpecielType> sst) {
    for (SkillSpecielType s : sst) {
        if (s != sd.speciel)
            continue;
        switch (s) {
        case SkillSpecielType::Clean:
        case SkillSpecielType::Disperse:
        case SkillSpecielType::Exorcism: {
            const int32_t code = s == SkillSpecielType::Clean ? 1 : s == SkillSpecielType::Disperse ? 2 : 0;
            if (Buffs())
                for (const Fighter& t : tds)
                    Buffs()->ClearBuff(t.get(), code);
            break;
        }
        case SkillSpecielType::Move:
        case SkillSpecielType::KillMove: {
            // A triggerSkill of 0 leaves the forced skill as it was; an id the fighter does not
            // have clears it.
            if (sd.triggerSkill != 0) {
                auto it = fd->triggerSkillList.find(sd.triggerSkill);
                fd->fourceTriggleSkill = it == fd->triggerSkillList.end() ? nullptr : it->second;
            }
            if (BattleManager* bm = BattleManager::instance())
                if (Fighter own = fd->weak_from_this().lock())
                    bm->AddAction(own);
            break;
        }
        default:
            break;
        }
    }
}

// Not a mere question: a true result restarts the passive's cool-down through CDRest, so it should
// be asked once per occasion. A passive still cooling down uses its draw all the same.
bool SkillValue::PassiveFires(PassiveSkillData& p, int32_t fid) {
    // The draw comes before the cool-down is looked at.
    const bool ok = BattleRandom::Chance(RollWhat::trigger, fid, 0, p.id, p.triggerRadio);
    if (!ok || p.cdNow >= 1)
        return false;
    p.CDRest();
    return true;
}

// Empty without battle data or when the side has no passive of this kind.
std::vector<std::shared_ptr<PassiveSkillData>> SkillValue::ComboPassives(bool heroSide, SkillTriggerType type) const {
    if (!battleData)
        return {};
    const BattleData::Combo& table = heroSide ? battleData->heroCombo : battleData->enemyCombo;
    auto found = table.find(type);
    // A copy: the lists may grow while a fired passive's buff lands.
    return found == table.end() ? std::vector<std::shared_ptr<PassiveSkillData>>{} : found->second;
}

// Judges the passives a fighter fires on itself and gives their buffs at once. Each one that fires
// is also noted in triggleSkills for DoTriggle.
void SkillValue::JudgeTriggerSkillSelf(SkillTriggerType type, const Fighter& trigger) {
    if (replayed_) {
        // Only the record's own buffs of this kind of trigger land; nothing is rolled.
        for (const TriggleSkill& e : triggleSkills) {
            const PassiveSkillData* p = e.triggerSkill.get();
            // The entry names its own fighter, and the buff goes to that one rather than to the
            // trigger argument.
            if (!p || !e.trigger || p->triggerType != type || !p->triggerBuff ||
                p->triggerTargetType != SkillTargetType::Self)
                continue;
            if (Buffs())
                Buffs()->AddBuff(p->triggerBuff->isMe ? e.trigger.get() : myData.get(), e.trigger.get(),
                                 *p->triggerBuff);
        }
        return;
    }
    // Most fighters have no passive of most kinds: the list is copied only when one may fire.
    if (!HasSelfPassive(*trigger, type))
        return;
    // The list may grow while a fired passive's buff lands; walk what is there now.
    ScratchList<std::vector<std::shared_ptr<PassiveSkillData>>> passives;
    *passives = trigger->passiveData;
    ScratchList<Fighters> self;
    self->push_back(trigger);
    for (const std::shared_ptr<PassiveSkillData>& p : *passives) {
        if (p->triggerType != type || p->triggerTargetType != SkillTargetType::Self)
            continue;
        if (!PassiveFires(*p, trigger->fid))
            continue;
        JudgeSpeciel(*p, trigger.get(), *self, {SkillSpecielType::Move});
        // The empty fields are the targets and their numbers: ComboValue skips such an entry, yet
        // DoTriggle still counts it and shows its name if it has a trigger skill.
        triggleSkills.push_back({trigger, p, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
        GivePassiveBuff(*p, trigger.get(), myData.get());
    }
}

// Follow-up skills from the caster's own side. The caster itself, fighters without hp and passives
// without a user are passed over. A replay returns at once, since its entries came from the
// record.
void SkillValue::JudgeTriggerSkill(SkillTriggerType type, const Fighters& tss) {
    if (replayed_)
        return;
    const std::vector<std::shared_ptr<PassiveSkillData>> passives = ComboPassives(myData->we, type);
    for (const std::shared_ptr<PassiveSkillData>& p : passives) {
        FighterData* user = p->user;
        if (!user || user == myData.get() || user->hp <= 0)
            continue;
        if (!PassiveFires(*p, user->fid))
            continue;
        // Looked up only after PassiveFires, so the cool-down is spent even when the user lacks
        // the skill.
        auto skill = user->triggerSkillList.find(p->triggerSkill);
        if (skill == user->triggerSkillList.end() || !skill->second)
            continue; // fires without effect
        const SkillData* sd = skill->second.get();
        TriggleSkill e{user->weak_from_this().lock(), p, tss, std::vector<bool>{}, std::vector<bool>{},
                       std::vector<bool>{}, std::vector<float>{}};
        // Judged with the user as attacker, not the caster. The four lists grow together, one
        // element per target, and ComboValue relies on their positions matching tss. The damage is
        // stored here and not applied.
        for (const Fighter& t : tss) {
            const bool crit = ValueToolBattle::JudgeCrit(*user, *t, *sd);
            const bool withstand = ValueToolBattle::JudgeWithstand(*t, *sd, user);
            const bool ignore = ValueToolBattle::JudgeIgnoreDefense(*user, *sd, t.get());
            e.isCrit->push_back(crit);
            e.isWithstand->push_back(withstand);
            e.isIgnoreDefense->push_back(ignore);
            e.hurtValue->push_back(ValueToolBattle::GetSkillHurt(*user, *t, *sd, crit, withstand, ignore));
        }
        JudgeSpeciel(*sd, user, tss,
                     {SkillSpecielType::Exorcism, SkillSpecielType::Clean, SkillSpecielType::Disperse,
                      SkillSpecielType::Move});
        triggleSkills.push_back(std::move(e));
    }
}

// Help from the side facing the caster when its fighters were hurt. Specials act at once on the
// hurt fighters, and the entry noted for DoTriggle has targets but no damage.
void SkillValue::JudgeHelpSkill(SkillTriggerType type, const Fighters& trigger) {
    if (replayed_)
        return;
    const std::vector<std::shared_ptr<PassiveSkillData>> passives = ComboPassives(!myData->we, type);
    for (const std::shared_ptr<PassiveSkillData>& p : passives) {
        FighterData* user = p->user;
        // A fighter cannot help itself when it is the only one hurt; with two or more hurt, one of
        // them may still be the helper.
        if (trigger.size() == 1 && trigger.front().get() == user)
            continue;
        if (!user || user->hp <= 0)
            continue;
        if (!PassiveFires(*p, user->fid))
            continue;
        JudgeSpeciel(*p, user, trigger,
                     {SkillSpecielType::Exorcism, SkillSpecielType::Clean, SkillSpecielType::Disperse,
                      SkillSpecielType::Move});
        triggleSkills.push_back(
            {user->weak_from_this().lock(), p, trigger, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    }
}

} // namespace Devozaz
