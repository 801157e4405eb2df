#pragma once
// HeroBase: everything that looks like a hero (a hero of the player, another player's hero in a
// line-up, a battle fighter): the template's look and the dress-up ids. HeroData: one hero as the
// player knows it, with level and experience, star, awakening, skills, equipment by slot, bonds,
// the bound pet and the four attribute dictionaries that the attribute formulas fill.
#include "src/config/Table.h"
#include "src/data/AttrDic.h"
#include "src/data/FighterType.h"
#include "src/data/Fwd.h"
#include "src/data/OrderedMap.h"
#include "src/net/AttributeType.h"
#include "src/net/HeroEnums.h"
#include "src/net/ItemEnums.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Devozaz {

class HeroBase {
public:
    HeroBase() = default;
    virtual ~HeroBase() = default;
    HeroBase(const HeroBase&) = default;
    HeroBase& operator=(const HeroBase&) = default;

    int32_t id = 0;  // owners may give one (battle fighters carry the server's fighter id)
    int32_t rid = 0; // heroBaseTemplate row (monsterTemplate for monsters)
    OCType oc = OCType::None;
    CountryType country = CountryType::None;
    bool main = false; // one of the player-avatar heroes
    std::string name;  // wrapped in its quality colour
    std::string icon;
    std::string half;
    uint8_t star = 1;
    int32_t level = 1;
    uint8_t wakeLv = 0;
    uint8_t wakeLvMax = 0;
    QualityType quality = QualityType::None;
    std::string prefab;
    float volume = 1;
    float radius = 0;
    FighterType type = FighterType::Normal;
    int32_t fightNum = 0;
    float hpPercent = 0;
    float power = 0;
    int32_t weaponID = 0;
    int32_t bodyID = 0;
    int32_t wingID = 0;
    eng::Ref<eng::GameObject> mod;
    std::vector<int32_t> mainLowHeroList;
    int32_t chainSkillId = 0;

    // Filled when the tables are loaded (ReadStaticData), empty before.
    static inline std::vector<int32_t> mainHero;   // avatar hero template ids (constant row 1)
    static inline std::vector<int32_t> needPart;   // fragments needed by quality (constant row 141)
    static inline std::vector<int32_t> suitHeroId; // first "heroId" element of every suit row

    // Refills the three lists above from the tables just loaded.
    static void ReadStaticData();
    static bool IsMainHero(int32_t id);
    static bool IsMainHeroSuit(int32_t id);

    // The look from heroBaseTemplate row rid; returns the row (none when missing, then logged).
    std::optional<Row> GetHeroData();
    // Model, radius and size from monsterTemplate row rid.
    std::optional<Row> GetMonsterData();
    // Dresses the model, for avatar heroes only.
    void Avatar();
};

class HeroData : public HeroBase {
public:
    // Builds the hero from its template; computes no attributes (the owner calls RefreshAttr
    // once the hero's state is complete).
    HeroData(int32_t rid, int32_t level, uint8_t star, int32_t exp, uint8_t wake);

    bool have = false;
    int32_t site = 0;
    std::string about;
    AttrDic attr;     // attrBase + attrAdd + attrPet
    AttrDic attrBase; // base with every bonus that adds to it
    AttrDic attrAdd;  // unlocked skills
    AttrDic attrPet;  // the bound pet's passives
    int32_t exp = 0;
    int32_t expMax = 0;
    int32_t build1 = 0;
    int32_t build2 = 0;
    int32_t attackID = 0;
    std::vector<int32_t> skillID;
    // One level per general skill. Shared on purpose: a clone made for a preview edits the levels
    // of the hero it was made from.
    std::shared_ptr<std::vector<int32_t>> skillLevel = std::make_shared<std::vector<int32_t>>();
    int32_t bigSkillID = 0;
    int32_t bigSkillLevel = 1;
    int32_t assistSkill = 0;
    int32_t awakeSkillID = 0;
    int32_t awakeSkillLevel = 0;
    int32_t partID = 0;
    int32_t partNeed = 0;
    int32_t constellation = 0;
    std::string constellation_name;
    std::string constellation_icon;
    std::vector<std::string> ability;
    std::string abilityAbout;
    int32_t trailLevel = 0;
    std::vector<int32_t> trailBag;
    std::shared_ptr<PetData> bindPet; // shared with the player's pet list
    bool EquipRed = false;
    bool UpRed = false;
    OrderedMap<int32_t, int32_t> stoneList; // star-stone slot to gem template id
    OrderedMap<EquipPart, std::shared_ptr<ItemData>> equipList; // items belong to the bag
    OrderedMap<int32_t, int32_t> combination; // bond id to bond level, -1 none
    int32_t assistantHeroOne = 0;
    int32_t assistantHeroTwo = 0;

    // Same template, level, star and wake; experience 0; skill levels shared with this one.
    std::shared_ptr<HeroData> CloneHeroData() const;
    // Recomputes the attribute dictionaries and power, and those of the hero this one assists.
    void RefreshAttr();
    float GetAttr(AttributeType t) const { return attr.Get(t); }
    void RefreshExp();
    void AddExp(int32_t value);
    void GetHeroWakeLevel();
    void Equip(EquipPart part, int32_t fid);
    std::shared_ptr<ItemData> GetPartEquip(EquipPart part) const;
    void RefreshCombination();
    // The name in the quality colour: the player's name for the player's own hero, else the
    // template's name text.
    void RefreshHeroName();

    // Whether this is the logged-in player's own hero template.
    bool IsPlayerHero() const;
};

} // namespace Devozaz
