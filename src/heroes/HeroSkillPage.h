#pragma once
// The hero screen's skills page (One_HeroSkill): the hero's normal attack, rage skill and chain
// skill (SkillItem rows), and the upgrade panel of four skills (rage, first and second normal,
// awakening), each behind a selector with icon, level and lock. A skill rises one level through
// 10101 with flag 0, or as many as the player can pay at once with flag 1 after a yes/no box; the
// reply 20101 gives the gold spent and the new level.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class HeroData;
class One_Star;

class SkillItem : public eng::Component {
public:
    eng::Ref<eng::ui::Label> skillNameLabel, skillDescLabel;
    eng::Ref<eng::ui::Sprite> skillIconSprite, skillTypeSprite;

    void Init(int32_t skillId, const std::string& skillTypeName);
};

class One_HeroSkill : public eng::Component {
public:
    static constexpr int16_t CM_HERO_SKILL = 10101;
    static constexpr int16_t SM_HERO_SKILL = 20101;

    std::shared_ptr<HeroData> hd;
    int32_t index = 0;
    int32_t skillID = 0;
    int32_t payGold = 0, payAwakeItemNum = 0, payAwakeChipNum = 0;
    int32_t tempLv = 0;
    std::array<eng::Ref<eng::ui::Sprite>, 4> icon;
    std::array<eng::Ref<eng::ui::Label>, 4> lv;
    std::array<eng::Ref<eng::GameObject>, 4> suo;
    std::array<eng::Ref<One_Star>, 4> star;
    std::array<eng::Ref<eng::ui::Toggle>, 4> toggle;
    std::vector<eng::Ref<eng::GameObject>> effect;
    eng::Ref<eng::ui::Label> skillName, skillAbout, skillName1, skillAbout1;
    std::vector<eng::Ref<eng::ui::Label>> gold;
    eng::Ref<eng::GameObject> root;
    std::array<eng::Ref<SkillItem>, 3> skillItem;

    void Init(const std::shared_ptr<HeroData>& hd);
    void InitToggle();
    void ButtonToggle(int32_t i, bool value);
    int32_t GetFocusToggle() const { return index; }
    void Refresh();
    void RefreshToggle();
    void ButtonSkill();
    void ButtonAutoSkill();
    void Net20101_CallBack(const eng::Objs& objs);

    // The skill a selector shows and its level (id 0 and level 0 when the hero has none there).
    int32_t SkillOf(int32_t i) const;
    int32_t LevelOf(int32_t i) const;
    // The price of a skill's step from level L, in the column its kind reads.
    int32_t PriceOf(int32_t i, int32_t level) const;

private:
    bool checkSkillCost(int32_t itemCost, int32_t chipCost) const;
    // The first gate that stops an upgrade from level L at price p: its tip id, 0 for none.
    int32_t Gate(int32_t level, int32_t price, bool ok) const;
    void AutoSkillCheck();
    void Send(uint8_t oneKey);
    void RefreshAwake(int32_t level, int32_t& price);
    static eng::Routine RepositionTable(eng::Ref<One_HeroSkill> self);
};

} // namespace Devozaz
