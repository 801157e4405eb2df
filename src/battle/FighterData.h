#pragma once
// One fighter of either side of a battle, built on the hero base: from a hero of a line-up, or
// from a monster row or a battle record's entry. It owns its skill records, passives and buffs;
// its scene bindings (model, sites, markers) are handles that read as null once the scene is
// gone.
#include "src/battle/BattleEnums.h"
#include "src/battle/Fwd.h"
#include "src/data/AttrDic.h"
#include "src/data/HeroData.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Devozaz {

class ItemData;

class FighterData : public HeroBase, public std::enable_shared_from_this<FighterData> {
public:
    using Node = eng::Ref<eng::GameObject>;

    // A record with the base values only (tests, formulas).
    FighterData();
    // A hero of a line-up, or a chain-combo hero: fid is site, or 100 + site on the enemy side.
    FighterData(int32_t site, HeroData& hd, bool we);
    // A monster from its monsterTemplate row (power 0, level 0, star 0, type Normal, turn the
    // wave), or a fighter of a battle record or the show script (type Hero for heroes): fid is
    // site when we, else site + 100 * turn. A monster's attributes are its row's alone.
    FighterData(int32_t rid, int32_t site, bool we, int32_t power, uint8_t lv, uint8_t star, FighterType ft,
                int32_t turn);

    // Queues the download of the model bundle prefab.
    void AddDown();
    // Reads the opening and cycling skill orders of the fighter's template row; a missing column
    // leaves that order absent. Call once the skills are complete.
    void SetSkillOrder();
    // The skills of a comma list of positions: 1 the normal attack, k >= 2 active skill k - 2,
    // any other number (past the owned skills, below 1, not a number) the normal attack.
    std::vector<std::shared_ptr<SkillData>> GetSkillOrder(std::string_view n) const;
    // One step of cool-down on every active skill, then on every passive.
    void SkillRefresh();
    // The lines of monsterTalkTemplate row mid: triples of moment, chance in percent, language id.
    void AddTalk(int32_t mid);
    // Binds a new model's parts: the "life" anchor (anywhere below it), the "body" and its rim.
    void InitMod();
    // The first direct child of tf whose name contains n and whose own flag is on; null.
    static Node FindChildAlive(eng::GameObject* tf, std::string_view n);

    int32_t fid = 0;
    int32_t site = 0;
    bool we = false;
    Node lifePosition;
    Node body;
    eng::Color rimcNow;
    eng::Color rimc;
    float rimw = 0;
    Node shadow;
    Node focusEffect;
    Node powerEffect;
    float hp = 0;
    float hpMax = 0;
    std::shared_ptr<SkillData> fourceTriggleSkill;
    bool fourceBigSkill = false;
    bool fourceDeadCall = false;
    std::vector<std::shared_ptr<SkillData>> fourceNextSkill;
    std::vector<std::shared_ptr<FighterData>> skillTarget;
    std::vector<BuffType> buffTypes;
    eng::Vec3 position;
    Node frame;
    eng::Ref<eng::Animator> ani;
    Node sitePrefab;
    int32_t turn = 0;
    uint32_t flowPass = 0; // the turn order's last look at who already acted that found it there
    std::shared_ptr<SkillData> attackData;
    std::vector<std::shared_ptr<SkillData>> skillData;
    std::vector<std::shared_ptr<PassiveSkillData>> passiveData;
    std::shared_ptr<SkillData> bigSkillData;
    std::shared_ptr<SkillData> assistSkillData;
    std::shared_ptr<SkillData> nextSkillData;
    std::shared_ptr<SkillData> deadSkill;
    std::map<int32_t, std::shared_ptr<SkillData>> triggerSkillList;
    std::vector<std::shared_ptr<BuffData>> buffList;
    std::vector<BuffType> buffImmunity;
    int32_t skillBeginOrderIndex = 0;
    std::optional<std::vector<std::shared_ptr<SkillData>>> skillBeginOrder;
    int32_t skillCycleOrderIndex = 0;
    std::optional<std::vector<std::shared_ptr<SkillData>>> skillCycleOrder;
    std::weak_ptr<FighterData> counterTarget;
    std::vector<std::shared_ptr<ItemData>> itemList;
    AttrDic attrBase; // base attributes for the battle
    AttrDic attrAdd;  // changes gained in the battle
    int32_t chainTimes = 0;
    Node chainMod;
    std::map<int32_t, Node> chainModDic;
    std::vector<TalkIF> talkIF;
    std::vector<float> talkProbability;
    std::vector<std::string> talk;
};

} // namespace Devozaz
