#pragma once
// The battle formulas: a fighter's attributes in the battle in progress (its own base and gained
// values, its side's battle-wide change, its side's guardian pet for a guarded site and a skill's
// correction), summed in single precision in that order. Without a running battle every
// attribute reads 0. They are read many times per cast, so they allocate nothing.
//
// The rolls of a cast (hit, critical, withstand, ignore defence, buffs) and the damage or heal of
// a skill on one target. Ratios and chances are in ten-thousandths; each roll is one draw of the
// battle's random source (BattleRandom), reported to the battle's trace, and succeeds when the
// draw is below the chance.
#include "src/data/AttrDic.h"
#include "src/net/AttributeType.h"

#include <array>
#include <optional>
#include <vector>

namespace Devozaz {

class FighterData;
class SkillData;

// Where a fighter's attributes come from in the running battle, found once for several reads of
// one fighter (a damage formula, a fight check entry); a read sums them as GetFighterAttr does.
// Holds pointers into the battle and the fighter: made and used within one call, never kept.
class FighterAttrs {
public:
    explicit FighterAttrs(const FighterData& fd);

    float Get(AttributeType attr, const AttrDic* sdAttr = nullptr) const {
        if (!base)
            return 0;
        float v = base->Get(attr);
        v += add->Get(attr);
        v += change->Get(attr);
        if (guard)
            v += guard->Get(attr);
        if (sdAttr)
            v += sdAttr->Get(attr);
        return v;
    }
    // add + base * (1 + radio / 10000).
    float Scaled(AttributeType add, AttributeType base, AttributeType radio, const AttrDic* sdAttr = nullptr) const {
        return Get(add, sdAttr) + Get(base, sdAttr) * (1.0f + Get(radio, sdAttr) / 10000.0f);
    }
    float Attack(const AttrDic* sdAttr = nullptr) const {
        return Scaled(AttributeType::attackAdd, AttributeType::attack, AttributeType::attackRadio, sdAttr);
    }
    // The dictionaries Get sums, in its order; a source the fighter lacks (all of them without
    // a battle) is null.
    std::array<const AttrDic*, 4> Sources() const { return {base, add, change, guard}; }

private:
    const AttrDic* base = nullptr; // null without a running battle
    const AttrDic* add = nullptr;
    const AttrDic* change = nullptr; // the fighter's side's
    const AttrDic* guard = nullptr;  // the side's pet's, when it guards the fighter's site
};

class ValueToolBattle {
public:
    static float GetFighterAttr(const FighterData& fd, AttributeType attr, const AttrDic* sdAttr = nullptr);
    // attackAdd + attack * (1 + attackRadio / 10000), and the same for hit points and defences;
    // without a skill correction.
    static float GetFighterAttack(const FighterData& fd);
    static float GetFighterHP(const FighterData& fd);
    static float GetFightPhyDefence(const FighterData& fd);
    static float GetFightMagicDefence(const FighterData& fd);

    // The rolls of the skill sd of the caster fd against tfd; the caster's attributes carry the
    // skill's correctAttr, the target's its correctTargetAttr. A Cute skill hits without a draw
    // and is never critical, withstood or defence-ignoring (no draw either); without a battle the
    // hit misses without a draw. The trailing fighter of JudgeWithstand and JudgeIgnoreDefense
    // only names the other side of the roll in the trace.
    static bool JudgeHit(const FighterData& fd, const FighterData& tfd, const SkillData& sd);
    static bool JudgeCrit(const FighterData& fd, const FighterData& tfd, const SkillData& sd);
    static bool JudgeWithstand(const FighterData& tfd, const SkillData& sd, const FighterData* fd = nullptr);
    static bool JudgeIgnoreDefense(const FighterData& fd, const SkillData& sd, const FighterData* tfd = nullptr);
    // One roll per buff of the skill, in order, into landed (emptied first, so that a caller
    // can hand the same list to every target); none, and false, for a skill without a buff list.
    // A buff not meant for the caster itself has its chance lowered by the target's luck (not
    // clamped).
    static bool JudgeBuff(const FighterData& md, const FighterData& td, const SkillData& sd,
                          std::vector<bool>& landed);
    // The value of sd from fd on tfd with these flags: negative damage, positive healing (Cute);
    // a damaging hit takes at least 10 unless the target withstands the skill's kind completely.
    static float GetSkillHurt(const FighterData& fd, const FighterData& tfd, const SkillData& sd, bool isCrit,
                              bool isWithstand, bool isIgnoreDefense);
};

} // namespace Devozaz
