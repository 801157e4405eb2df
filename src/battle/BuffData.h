#pragma once
// A buff: a timed state on a fighter (attribute change, control, invulnerability, damage or
// healing over time, a mark that turns into another buff). Of SkillBase it uses id (buffTemplate
// row), level, icon, cd (duration in turns), cdNow (turns left) and speciel (a Triggle buff's
// effect kind).
#include "src/battle/BattleEnums.h"
#include "src/battle/SkillBase.h"
#include "src/net/AttributeType.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>

namespace Devozaz {

class FighterData;

class BuffData : public SkillBase {
public:
    // From a skill's buff text: tempA1 "buff id,turns,hit in 1/10000,self flag (0: on the
    // caster)", tempA2 the comma list of values by level, l the skill's level. A text with fewer
    // than four numbers, or a "markArg" that is not numbers, throws TableDataError.
    BuffData(std::string_view tempA1, std::string_view tempA2, int32_t l);
    // markResult false: the copy a fighter carries (full duration, one layer, no maker, not
    // shown). markResult true: the buff a completed mark turns into (id markBuff, lasting
    // markTurn turns, always landing), its kind read from its own row.
    BuffData(const BuffData& bd, bool markResult);
    // A plain buff of two turns (the show script).
    explicit BuffData(int32_t id);

    FighterData* maker = nullptr; // fighters live as long as their battle
    BuffType type = BuffType::Triggle;
    float hit = 0; // chance to land, 0 to 1
    AttributeType attr = static_cast<AttributeType>(0);
    float value = 0;    // positive friendly, negative hostile
    int32_t target = 0; // 1 friendly, 0 hostile
    SkillTriggerType trigger = SkillTriggerType::None;
    bool isMe = false;
    int32_t markLayer = 1;
    int32_t markLayerMax = 0;
    int32_t markBuff = 0;
    int32_t addMax = 0;
    int32_t add = 0;
    int32_t markTurn = 0;
    eng::Ref<eng::GameObject> effect;
    bool isShow = false;
    float remainValue = 0;

private:
    // Kind, and by kind the mark, stack or trigger columns, of the row of id.
    void ReadKind(bool withTarget);
};

} // namespace Devozaz
