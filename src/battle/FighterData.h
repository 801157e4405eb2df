#pragma once
// A fighter of a battle, built on the hero base. Only what the attribute formulas read and
// write so far: the template id (from HeroBase) and the battle's base and gained attributes.
#include "src/battle/PassiveSkillData.h"
#include "src/data/AttrDic.h"
#include "src/data/HeroData.h"

#include <vector>

namespace Devozaz {

class FighterData : public HeroBase {
public:
    AttrDic attrBase; // base attributes for the battle
    AttrDic attrAdd;  // changes gained in the battle
    std::vector<PassiveSkillData> passiveData;
};

} // namespace Devozaz
