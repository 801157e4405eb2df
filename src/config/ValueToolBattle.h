#pragma once
// The battle formulas: a fighter's attributes in the battle in progress (its own base and gained
// values, its side's battle-wide change, its side's guardian pet for a guarded site and a skill's
// correction), summed in single precision in that order. Without a running battle every
// attribute reads 0. They are read many times per cast, so they allocate nothing.
#include "src/data/AttrDic.h"
#include "src/net/Enums.h"

namespace Devozaz {

class FighterData;

class ValueToolBattle {
public:
    static float GetFighterAttr(const FighterData& fd, AttributeType attr, const AttrDic* sdAttr = nullptr);
    // attackAdd + attack * (1 + attackRadio / 10000), and the same for hit points and defences;
    // without a skill correction.
    static float GetFighterAttack(const FighterData& fd);
    static float GetFighterHP(const FighterData& fd);
    static float GetFightPhyDefence(const FighterData& fd);
    static float GetFightMagicDefence(const FighterData& fd);
};

} // namespace Devozaz
