#pragma once
// The attribute and fight-power formulas: attribute dictionaries, a hero's base attributes from
// its template, level, star and awakening, the contributions of equipment, star stones,
// assistants, bonds, skills, suits, pets and the homeland, the full recomputation of a hero,
// the power of a hero, an attribute dictionary, an equipment piece and a line-up, and a
// monster's attributes.
//
// The numbers must equal the server's, so every step is single precision in the order written,
// amounts in ten-thousandths are multiplied by the float constant 0.0001f (never divided by
// 10000), and float-to-integer conversions truncate toward zero. The build never contracts
// a * b + c into a fused multiply-add and never uses fast-math.
//
// A formula that meets a missing row, cell or list entry, or a cell that is not a number, throws
// TableDataError (src/data/TableRead.h); what it had added stays added.
#include "src/config/Table.h"
#include "src/data/AttrDic.h"
#include "src/data/Fwd.h"
#include "src/data/TableRead.h" // TableDataError
#include "src/net/AttributeType.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Devozaz {

class FighterData;

class ValueToolAttr {
public:
    // Fight-power weights, entry k - 1 of constant row 49 times 0.0001f under attribute k.
    static inline AttrDic AttrCoefficient;
    // The star each skill position needs: [1, row 14's entries..., 1, 1].
    static inline std::vector<int32_t> unlockStar;
    // Refills both from the tables just loaded (the table store's derived-values step).
    static void InitValue();

    // One column of a table's attribute column set and the attribute it feeds.
    struct Column {
        std::string_view name;
        AttributeType type;
    };
    // The 23 columns of hero, suit, equipment-star and homeland-building rows, in table order.
    static const std::array<Column, 23>& AttributeColumns();

    // ---- dictionaries
    // sum[atype] += value, the key created when absent; nothing when sum is null.
    static void AddAttr(AttrDic* sum, AttributeType atype, float value);
    // Adds (turn: subtracts) every entry of plus into sum; a key that ends at exactly 0 is
    // removed, a key that sum lacks is added even when 0.
    static void AttrCombine(AttrDic& sum, const AttrDic& plus, bool turn);
    static float GetAttrValue(const AttrDic* dic, AttributeType type);
    // XAdd + X * (XRadio * 0.0001f + 1) for the four main attributes; the stored value otherwise.
    static float GetTrueAttrValue(AttributeType attr, const AttrDic& all);
    // The 23 columns of a row, each split at "@", at starIndex.
    static AttrDic GetAttributeFromDic(const Row& baseAttr, int32_t starIndex);
    // Template base, level growth and awakening.
    static AttrDic GetHeroAttributeBasic(int32_t id, int32_t lv, int32_t starIndex, int32_t wakeCount);

    // ---- equipment, star stones, assistants, bonds, skills, suits
    // Strengthening attributes at strengthLv (-1: the item's own level; past the end: the last).
    static AttrDic GetEquipAttr(const ItemData& item, int32_t strengthLv);
    static void GetAllEquipAttr(const HeroData& hd, AttrDic& sum);
    static void GetStarStone(const HeroData& hd, AttrDic& sum);
    static float GetAssistantFactor(const HeroData& data1, const HeroData& data2);
    static void GetAssistantHeroAttr(const HeroData& hd, AttrDic& sum);
    // Adds the active bonds into hd's attrBase (sum is what the recomputation passes).
    static void GetCombination(HeroData& hd, AttrDic& sum);
    // Locks the skills the hero's star does not unlock and adds the permanent self-bonuses of
    // the unlocked passives and of the awakening skill.
    static void SetSkillLock(HeroData& hd, AttrDic& attr);
    static AttrDic GetSuitAttribute(int32_t id, int32_t starIndex);
    // The hero a suit shows at a star level; 0 without the suit's row.
    static int32_t GetSuitRid(int32_t suitId, int32_t suitStarLv);

    // ---- pet and homeland
    static void GetPetAttr2(const HeroData& hd, AttrDic& attr);
    static void GetPetAttr(const HeroData& hd, AttrDic& attr);
    static void GetHomeAttr(const HeroData& hd, AttrDic& sum);
    static void GetHomeEquipAttr(const HeroData& hd, AttrDic& sum);

    // ---- recomputation and power
    static void GetHeroAttribute(HeroData& hd);
    // Builds hd's attr and sets its fightNum.
    static void GetPower(HeroData& hd);
    static int32_t GetPower(const AttrDic& attr);
    // Also stores the score in the item's gs.
    static int32_t GetEquipPower(ItemData& item);
    // Sum of the line-up's heroes' power plus the pet's guard power per guarded occupied
    // position; stored in the player's allPower when unit is the player's unitNormal itself.
    static int32_t GetAllPower(const std::vector<int32_t>& unit, const PetData* petData);
    // The "fightPower" of a skill: skillTriggerTemplate for ids beginning with 3, skillTemplate
    // otherwise.
    static float GetSkillPower(int32_t skillId);
    // The first character of the id's decimal text ('-' for a negative id): a skill id's first
    // digit tells its kind (2 active, 3 passive, 5 big).
    static char FirstDigit(int32_t id) {
        if (id < 0)
            return '-';
        while (id >= 10)
            id /= 10;
        return static_cast<char>('0' + id);
    }

    // ---- monsters and growth lists
    static void GetMonsterAttribute(FighterData& fd);
    // A base followed by increments, at level lv; the increment changes every cut levels and
    // the last one repeats.
    static float GetSplitSum(int32_t lv, std::string_view sv, int32_t cut);
};

} // namespace Devozaz
