/*
 * Turns two fighters and a skill into the yes-or-no rolls of a cast and into its damage or heal.
 * Attributes are read from the battle in progress, either through FighterAttrs, which finds the
 * sources once for several reads, or through AttrSum for a single read. Each roll builds a chance
 * from such sums and hands it to BattleRandom::Chance. GetSkillHurt draws nothing: it takes the
 * critical, withstand and ignore-defence results as arguments, so those must be decided before it.
 * No state is kept here between calls, but every added or dropped Chance call shifts the battle's
 * sequence of draws.
 */
#include "src/battle/ValueToolBattle.h"

#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/BuffData.h"
#include "src/battle/FighterData.h"
#include "src/battle/SkillData.h"
#include "src/data/PetData.h"

#include <algorithm>

namespace Devozaz {
namespace {

bool Guards(const PetData& pet, const FighterData& fd) {
    return std::find(pet.guardRange.begin(), pet.guardRange.end(), fd.site) != pet.guardRange.end();
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The skill's correction of the caster's (caster true) or the target's attributes.
const AttrDic* Correction(const SkillData& sd, bool caster) {
    // The pointer leads into sd itself, so it is good only while the skill lives. Null means no
    // correction, and the sums then skip that term.
    const std::optional<AttrDic>& c = caster ? sd.correctAttr : sd.correctTargetAttr;
    return c ? &*c : nullptr;
}

int32_t FidOf(const FighterData* fd) { return fd ? fd->fid : 0; }

bool Carries(const FighterData& fd, BuffType t) {
    return std::find(fd.buffTypes.begin(), fd.buffTypes.end(), t) != fd.buffTypes.end();
}

// The caster's bonus attribute against this kind of target; none for another kind or class.
std::optional<AttributeType> KindBonus(const FighterData& tfd) {
    switch (tfd.type) {
    case FighterType::Normal:
        return AttributeType::monster;
    case FighterType::Boss:
        return AttributeType::boss;
    case FighterType::Hero:
        switch (tfd.oc) {
        case OCType::ZhanShi:
            return AttributeType::zsOC;
        case OCType::QiShi:
            return AttributeType::qsOC;
        case OCType::FaShi:
            return AttributeType::fsOC;
        case OCType::SheShou:
            return AttributeType::ssOC;
        case OCType::MuShi:
            return AttributeType::msOC;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

// The pointers are set together or not at all, which is why Get tests base alone before using add
// and change. guard is separate: it stays null when the side has no pet or the pet does not cover
// the fighter's site.
FighterAttrs::FighterAttrs(const FighterData& fd) {
    const BattleData* bd = BattleManager::battleData.get();
    if (!bd)
        return;
    base = &fd.attrBase;
    add = &fd.attrAdd;
    change = fd.we ? &bd->heroAttrChange : &bd->enemyAttrChange;
    const PetData* pet = (fd.we ? bd->heroPet : bd->enemyPet).get();
    if (pet && Guards(*pet, fd))
        guard = &pet->guardAttr;
}

namespace {

// The same sum as FighterAttrs::Get, without the sources kept between reads: a single read costs
// less this way. The rolls below read a few per target, so they make it in place.
[[gnu::always_inline]] inline float AttrSum(const FighterData& fd, AttributeType attr, const AttrDic* sdAttr) {
    const BattleData* bd = BattleManager::battleData.get();
    if (!bd)
        return 0;
    // Keep these terms and their order in step with FighterAttrs::Get. Float additions round, so
    // another order could give a slightly different sum for the same fighter.
    float v = fd.attrBase.Get(attr);
    v += fd.attrAdd.Get(attr);
    v += (fd.we ? bd->heroAttrChange : bd->enemyAttrChange).Get(attr);
    const PetData* pet = (fd.we ? bd->heroPet : bd->enemyPet).get();
    if (pet && Guards(*pet, fd))
        v += pet->guardAttr.Get(attr);
    if (sdAttr)
        v += sdAttr->Get(attr);
    return v;
}

} // namespace

float ValueToolBattle::GetFighterAttr(const FighterData& fd, AttributeType attr, const AttrDic* sdAttr) {
    return AttrSum(fd, attr, sdAttr);
}

float ValueToolBattle::GetFighterAttack(const FighterData& fd) { return FighterAttrs(fd).Attack(); }

float ValueToolBattle::GetFighterHP(const FighterData& fd) {
    // With hp 1000, hpRadio 2000 and hpAdd 50 this gives 50 + 1000 * 1.2 = 1250; the flat part is
    // not scaled by the ratio.
    return FighterAttrs(fd).Scaled(AttributeType::hpAdd, AttributeType::hp, AttributeType::hpRadio);
}

float ValueToolBattle::GetFightPhyDefence(const FighterData& fd) {
    return FighterAttrs(fd).Scaled(AttributeType::phyDefenseAdd, AttributeType::phyDefense,
                                   AttributeType::phyDefenseRadio);
}

float ValueToolBattle::GetFightMagicDefence(const FighterData& fd) {
    return FighterAttrs(fd).Scaled(AttributeType::magicDefenseAdd, AttributeType::magicDefense,
                                   AttributeType::magicDefenseRadio);
}

bool ValueToolBattle::JudgeHit(const FighterData& fd, const FighterData& tfd, const SkillData& sd) {
    if (sd.skillType == SkillType::Cute)
        return true;
    if (!BattleManager::battleData)
        return false;
    // Hit 9500 against dodge 1500 gives 0.8. Dodge above hit clamps to 0, and a lead of 10000 or
    // more clamps to 1.
    const float p = Clamp01((AttrSum(fd, AttributeType::hit, Correction(sd, true)) -
                             AttrSum(tfd, AttributeType::dodge, Correction(sd, false))) /
                            10000.0f);
    return BattleRandom::Chance(RollWhat::hit, fd.fid, tfd.fid, sd.id, p);
}

bool ValueToolBattle::JudgeCrit(const FighterData& fd, const FighterData& tfd, const SkillData& sd) {
    if (sd.skillType == SkillType::Cute)
        return false;
    // There is no battle check here: without one both sums read 0, so the chance is 0, yet Chance
    // is still called.
    const float p = Clamp01((AttrSum(fd, AttributeType::crit, Correction(sd, true)) -
                             AttrSum(tfd, AttributeType::offsetCrit, Correction(sd, false))) /
                            10000.0f);
    return BattleRandom::Chance(RollWhat::crit, fd.fid, tfd.fid, sd.id, p);
}

bool ValueToolBattle::JudgeWithstand(const FighterData& tfd, const SkillData& sd, const FighterData* fd) {
    if (sd.skillType == SkillType::Cute)
        return false;
    const float p = Clamp01(AttrSum(tfd, AttributeType::withstand, Correction(sd, false)) / 10000.0f);
    return BattleRandom::Chance(RollWhat::withstand, FidOf(fd), tfd.fid, sd.id, p);
}

bool ValueToolBattle::JudgeIgnoreDefense(const FighterData& fd, const SkillData& sd, const FighterData* tfd) {
    if (sd.skillType == SkillType::Cute)
        return false;
    const float p = Clamp01(AttrSum(fd, AttributeType::ignoreDefense, Correction(sd, true)) / 10000.0f);
    return BattleRandom::Chance(RollWhat::ignore, fd.fid, FidOf(tfd), sd.id, p);
}

bool ValueToolBattle::JudgeBuff(const FighterData& md, const FighterData& td, const SkillData& sd,
                                std::vector<bool>& landed) {
    landed.clear();
    if (!sd.buffList)
        return false;
    landed.reserve(sd.buffList->size());
    for (const std::shared_ptr<BuffData>& b : *sd.buffList) {
        // The buff's own chance is already a fraction, while luck is in ten-thousandths: 0.8
        // against luck 3000 leaves 0.5.
        float p = b->hit;
        if (!b->isMe)
            p -= AttrSum(td, AttributeType::luck, Correction(sd, false)) / 10000.0f;
        // One entry is pushed per buff whether it lands or not, so landed[i] belongs to
        // buffList[i]. The roll is reported under the buff's id, not the skill's.
        landed.push_back(BattleRandom::Chance(RollWhat::buff, md.fid, td.fid, b->id, p));
    }
    return true;
}

float ValueToolBattle::GetSkillHurt(const FighterData& fd, const FighterData& tfd, const SkillData& sd, bool isCrit,
                                    bool isWithstand, bool isIgnoreDefense) {
    const AttrDic* own = Correction(sd, true);
    const AttrDic* their = Correction(sd, false);
    const FighterAttrs mine(fd);
    const FighterAttrs target(tfd);
    const float A = mine.Attack(own);
    const float K = static_cast<float>(sd.hurt) / 10000.0f;
    const float B = sd.baseValue;
    // A heal ends here, before the God check, defence and the minimum damage. With baseValue 50,
    // attack 200 and hurt 15000 it is 50 + 200 * 1.5 = 350.
    if (sd.skillType == SkillType::Cute)
        return B + A * K;
    const bool magic = sd.skillType == SkillType::Magic;
    // This returns a plain 0 ahead of the minimum below, so a God target does not lose the 10
    // points.
    if ((!magic && sd.skillType != SkillType::Physics) || Carries(tfd, BuffType::God))
        return 0;
    float D = 0;
    if (!isIgnoreDefense) {
        const AttributeType def = magic ? AttributeType::magicDefense : AttributeType::phyDefense;
        const AttributeType radio = magic ? AttributeType::magicDefenseRadio : AttributeType::phyDefenseRadio;
        const AttributeType add = magic ? AttributeType::magicDefenseAdd : AttributeType::phyDefenseAdd;
        D = target.Get(def, their) * (1.0f + target.Get(radio, their) / 10000.0f) + target.Get(add, their);
    }
    float C = 1;
    // critHurt 2000 against offsetCritHurt 1000 gives 1.6. The lower bound of 1 keeps a critical
    // from hurting less than a normal hit.
    if (isCrit)
        C = std::clamp(1.5f + mine.Get(AttributeType::critHurt, own) / 10000.0f -
                           target.Get(AttributeType::offsetCritHurt, their) / 10000.0f,
                       1.0f, 999999.0f);
    const AttributeType kind = magic ? AttributeType::magicWithstand : AttributeType::phyWithstand;
    // A withstand attribute of 10000 makes W exactly 0, which the minimum at the end tests for. W
    // is this reduction by kind; the lower-case w is the halving from the withstand roll.
    const float W = (10000.0f - target.Get(kind, their)) / 10000.0f;
    const float H = 1.0f + (mine.Get(AttributeType::hurtAdd, own) - target.Get(AttributeType::reduceHurt, their)) /
                               10000.0f;
    const float w = isWithstand ? 0.5f : 1.0f;
    // With B 100, K 1.5, A 1000, D 400 and the other factors at 1, this is -(100 + 1.5 * 600) =
    // -1000; a withstood hit gives -500.
    float V = -(w * ((B + K * (A - D)) * C) * W * H);
    if (std::optional<AttributeType> bonus = KindBonus(tfd)) {
        // Read without the skill's correction, unlike the other attributes of the caster in this
        // formula. A bonus of 2000 turns -1000 into -1200.
        const float b = mine.Get(*bonus);
        if (b != 0)
            V = V * (1.0f + b / 10000.0f);
    }
    // Doubles once, even when the target carries both buffs.
    if (sd.speciel == SkillSpecielType::Broken && (Carries(tfd, BuffType::Frozen) || Carries(tfd, BuffType::Stone)))
        V = V * 2.0f;
    // Defence above attack can make V positive, which would count as healing: B 0, K 1, A 100 and
    // D 300 give +200, and this turns it into -10. The test comes last so that it sees the bonus
    // and the doubling.
    if (V > -10.0f)
        V = W == 0 ? 0.0f : -10.0f;
    return V;
}

} // namespace Devozaz
