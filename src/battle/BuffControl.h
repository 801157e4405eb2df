#pragma once
// BuffControl: the one shared buff engine of the battles: it adds, stacks, counts down,
// triggers, shows and removes the buffs of fighters. A fighter's buffs are its buffList (in order
// of arrival) with their kinds in buffTypes (one entry per buff); its immunities are
// buffImmunity. Visuals come from the instance pool and go back to it when a buff leaves; a buff
// whose effect cannot be made works without it.
#include "src/battle/BattleEnums.h"
#include "src/battle/Fwd.h"

#include <cstdint>
#include <memory>

namespace eng {
class Material;
}

namespace Devozaz {

class BuffControl {
public:
    // The material laid over a fighter turned to stone, from the battle scene.
    std::shared_ptr<eng::Material> stone;

    // Puts a copy of bd on td, made by fd: refused with an immunity sign when td is immune, and
    // silently when hostile on a God bearer; a God buff first clears td's hostile buffs. A buff
    // of an id td already carries replaces it, one layer up (an Attr buff one stack up, to its
    // addMax) with its full duration; a completed mark turns into its result, which is added in
    // turn. A mark result that leads back to a buff this call already made is a table error: it
    // is logged and the chain stops with the mark in place. The last argument is not read.
    void AddBuff(FighterData* fd, FighterData* td, const BuffData& bd, int32_t onLineBuffValue = 0);
    // Takes one buff off td (its attribute change, its visual, one entry of its kind).
    void DelBuff(FighterData* td, const std::shared_ptr<BuffData>& bd);
    // target 2: every buff, and the whole attrAdd; otherwise those whose target equals it.
    void ClearBuff(FighterData* fd, int32_t target);
    // One turn off every buff; a buff below 1 turn leaves. Then BuffShow.
    void RefreshBuff(FighterData* fd);
    // Damage (Poison, Burn) and healing (Cure) over time, buff by buff.
    void TriggerBuff(FighterData* fd);
    // Shows what is not shown yet, stills the model while frozen or stoned, raises EVENT_BUFF.
    void BuffShow(FighterData* fd);
    // The visual of one buff on or off; kinds without a visual do nothing.
    void ShowBuff(FighterData* td, BuffData& bd, bool b);

private:
    void Stun(FighterData* fd, BuffData& bd, bool change);
    void Frozen(FighterData* fd, BuffData& bd, bool change);
    void God(FighterData* fd, BuffData& bd, bool change);
    void Silence(FighterData* fd, BuffData& bd, bool change);
    void Stone(FighterData* fd, BuffData& bd, bool change);
    void Poison(FighterData* fd, BuffData& bd, bool change);
    void Burn(FighterData* fd, BuffData& bd, bool change);
};

} // namespace Devozaz
