#pragma once
// A passive skill from its skillTriggerTemplate row: when it fires, its chance and cool-down, the
// side it acts on and the attributes it grants as a halo. Records outside a battle (a hero's own
// passives, a pet's) read only the halo: triggerAttr, triggerTargetType and triggerType. In a
// battle a passive fires on its own fighter (a self trigger) or for its side (a team or help
// trigger); the checks are SkillValue's, run while it decides a cast.
#include "src/battle/BattleEnums.h"
#include "src/battle/Fwd.h"
#include "src/battle/SkillBase.h"
#include "src/data/AttrDic.h"

#include <cstdint>
#include <memory>

namespace Devozaz {

class PassiveSkillData : public SkillBase {
public:
    // fd may be null for a passive read only for its attributes.
    PassiveSkillData(FighterData* fd, int32_t id, int32_t lv);

    // Fills the fields from the row; a missing row leaves a passive that never fires and grants
    // nothing (the table store logs the miss).
    void InitData();
    // Registers the passive's trigger skill with fd at level l (once per id); a DeadCall passive
    // also makes it fd's death skill.
    void TriggleSkillAdd(FighterData* fd, int32_t l);

    FighterData* user = nullptr;
    SkillTriggerType triggerType = SkillTriggerType::None;
    float triggerRadio = 0; // chance to fire, 0 to 1
    // Given when it fires; none without one. Shared by the copies of one passive, never changed.
    std::shared_ptr<const BuffData> triggerBuff;
    AttrDic triggerAttr;    // halo attributes at the passive's level
    SkillTargetType triggerTargetType = static_cast<SkillTargetType>(0);
    SkillTargetRange triggerRange = static_cast<SkillTargetRange>(0);
    float power = 0; // the row's fight-power value

    // A halo on its own fighter for the whole battle: what a hero's and a pet's passives add to
    // the hero's attributes outside battle.
    bool IsSelfForever() const {
        return !triggerAttr.empty() && triggerTargetType == SkillTargetType::Self &&
               triggerType == SkillTriggerType::Forever;
    }

private:
    struct FromTables {};
    PassiveSkillData(FromTables, int32_t id, int32_t lv);
};

} // namespace Devozaz
