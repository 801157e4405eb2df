// The side-wide passives of a wave: team passives entered in their side's trigger table, and the
// halos of Forever passives added to the sides' attribute changes; both taken back when their
// fighter dies.
#include "src/battle/BattleManager.h"

#include "src/arena/BossPanel.h"
#include "src/battle/BattleData.h"
#include "src/battle/FighterData.h"
#include "src/battle/PassiveSkillData.h"
#include "src/config/ValueToolAttributes.h"

#include <algorithm>

namespace Devozaz {

void BattleManager::GetHaloEffect(bool we) {
    BattleData& bd = *battleData;
    BattleData::Combo& combo = we ? bd.heroCombo : bd.enemyCombo;
    AttrDic& own = we ? bd.heroAttrChange : bd.enemyAttrChange;
    AttrDic& other = we ? bd.enemyAttrChange : bd.heroAttrChange;
    combo.clear();
    own.clear();
    if (we && bd.battleType == BattleType::Boss)
        own.Set(AttributeType::hurtAdd, static_cast<float>(BossPanel::addPowerValue));
    for (const Fighter& fd : we ? bd.hero : bd.enemy) {
        for (const auto& p : fd->passiveData) {
            if (p->triggerType != SkillTriggerType::Forever || isOnline()) {
                if (p->triggerTargetType == SkillTargetType::Team)
                    combo[p->triggerType].push_back(p);
                continue;
            }
            switch (p->triggerTargetType) {
            case SkillTargetType::All:
                ValueToolAttr::AttrCombine(bd.heroAttrChange, p->triggerAttr, false);
                ValueToolAttr::AttrCombine(bd.enemyAttrChange, p->triggerAttr, false);
                break;
            case SkillTargetType::Team: ValueToolAttr::AttrCombine(own, p->triggerAttr, false); break;
            case SkillTargetType::Enemy: ValueToolAttr::AttrCombine(other, p->triggerAttr, false); break;
            case SkillTargetType::Self:
                // Heroes keep their base across waves; enemies are new every wave.
                if (!we || bd.battleIndex == 1)
                    ValueToolAttr::AttrCombine(fd->attrBase, p->triggerAttr, false);
                break;
            }
        }
    }
}

void BattleManager::RemoveHalo(const Fighter& fd) {
    BattleData& bd = *battleData;
    BattleData::Combo& combo = fd->we ? bd.heroCombo : bd.enemyCombo;
    for (const auto& p : fd->passiveData) {
        if (p->triggerType != SkillTriggerType::Forever || isOnline()) {
            if (p->triggerTargetType != SkillTargetType::Team)
                continue;
            auto list = combo.find(p->triggerType);
            if (list != combo.end())
                list->second.erase(std::remove(list->second.begin(), list->second.end(), p), list->second.end());
            continue;
        }
        // Only what the wave's halo pass kept: the enemy side's pass, which comes second, emptied
        // the enemy map of what our side's halos put there.
        switch (p->triggerTargetType) {
        case SkillTargetType::All:
            ValueToolAttr::AttrCombine(bd.heroAttrChange, p->triggerAttr, true);
            if (!fd->we)
                ValueToolAttr::AttrCombine(bd.enemyAttrChange, p->triggerAttr, true);
            break;
        case SkillTargetType::Team:
            ValueToolAttr::AttrCombine(fd->we ? bd.heroAttrChange : bd.enemyAttrChange, p->triggerAttr, true);
            break;
        case SkillTargetType::Enemy:
            if (!fd->we)
                ValueToolAttr::AttrCombine(bd.heroAttrChange, p->triggerAttr, true);
            break;
        case SkillTargetType::Self: break;
        }
    }
}

} // namespace Devozaz
