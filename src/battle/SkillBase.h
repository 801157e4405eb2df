#pragma once
// The common part of the skill-like records of a battle (active skills, buffs, passives):
// identity, texts, the turn counter used as cool-down or remaining duration, and the special
// behaviour.
#include "src/battle/BattleEnums.h"

#include <cstdint>
#include <string>

namespace Devozaz {

class SkillBase {
public:
    int32_t id = 0;
    int32_t level = 0;
    std::string name;
    std::string about;
    std::string icon;
    int32_t cd = 0;     // full count of turns
    int32_t cdNow = 0;  // turns still to go; ready when below 1
    SkillSpecielType speciel = SkillSpecielType::None;
    int32_t triggerSkill = 0; // skill a passive casts; 0 for none

    void CDRest() { cdNow = cd; }
    void CDFlow() { --cdNow; }
    void CDClear() { cdNow = 0; }
};

} // namespace Devozaz
