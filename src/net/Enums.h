#pragma once
// The shared enumerations of the game: resource, attribute, quality, item, equipment-slot, class
// and country kinds. Their numbers travel on the wire (a resource kind or a country as one byte)
// and stand in the configuration tables (an attribute is named in a cell by its number), so the
// values are part of the protocol and of the table format and never change.
#include <cstdint>
#include <type_traits>

namespace Devozaz {

// Resource kinds; one byte in messages.
enum class ResType : uint8_t {
    None = 0,
    Gold = 1,
    Money = 2,
    Physical = 3, // stamina
    Energy = 4,
    Prestige = 5,
    TeamExp = 6,
    HolyAshy = 7,
    HeroExp = 8,
    Soul = 9,
    MeetGongXiang = 10,
    MeetZiJin = 11,
    Compose = 12,
    Active = 13,
    Star = 14,
    StrengStone = 15,
    FarFightGold = 16,
    VIPExp = 17,
    TopArena = 18,
    Horn = 19,
    Crystal = 20,
    RunesChip = 21,
    PetSoul = 22,
    Stone = 23,
    Wood = 24,
};

// Attribute kinds, the keys of every attribute dictionary. The "Radio" kinds and the rates
// (hit ... luck and the others listed in IsPercentAttribute) are in ten-thousandths: a stored
// 1500 is 15 %.
enum class AttributeType : int32_t {
    hp = 1,
    hpRadio = 2,
    attack = 3,
    attackRadio = 4,
    phyDefense = 5,
    phyDefenseRadio = 6,
    magicDefense = 7,
    magicDefenseRadio = 8,
    hit = 9,
    dodge = 10,
    crit = 11,
    critHurt = 12,
    offsetCrit = 13,
    offsetCritHurt = 14,
    withstand = 15,
    ignoreDefense = 16,
    luck = 17,
    power = 18,
    blood = 19,
    reduceHurt = 20,
    hurtAdd = 21,
    hpAdd = 22,
    attackAdd = 23,
    phyDefenseAdd = 24,
    magicDefenseAdd = 25,
    speed = 26,
    phyWithstand = 27,
    magicWithstand = 28,
    powerCorrect = 29,
    shield = 30,
    skill = 31,
    immune = 32,
    boss = 33,
    monster = 34,
    zsOC = 35,
    fsOC = 36,
    msOC = 37,
    qsOC = 38,
    ssOC = 39,
    xyImmune = 40,
    bdImmune = 41,
    shImmune = 42,
    zdImmune = 43,
    cmImmune = 44,
    jfImmune = 45,
};

enum class QualityType : int32_t {
    None = 0,
    White = 1,
    Green = 2,
    Blue = 3,
    Purple = 4,
    Orange = 5,
    Red = 6,
};

enum class ItemType : int32_t {
    None = 0,
    Item = 1,
    Equip = 2,
    Stone = 3, // gem
    Runes = 4,
};

// Equipment slots: 1 to 6 hold items of the bag, 7 to 9 the ids of the fashion looks.
enum class EquipPart : int32_t {
    None = 0,
    Weapon = 1,
    Body = 2,
    Head = 3,
    Accessory = 4,
    Badge = 5,
    Contract = 6,
    FasionWeapon = 7,
    FasionBody = 8,
    FasionWing = 9,
};

// Hero class.
enum class OCType : int32_t {
    None = 0,
    ZhanShi = 1,
    QiShi = 2,
    FaShi = 3,
    SheShou = 4,
    MuShi = 5,
};

// One byte in messages.
enum class CountryType : int32_t {
    None = 0,
    Wei = 1,
    Shu = 2,
    Wu = 3,
    Qun = 4,
};

// The kinds held in ten-thousandths (shown as a percentage with two decimals).
constexpr bool IsPercentAttribute(AttributeType t) {
    switch (t) {
    case AttributeType::hpRadio:
    case AttributeType::attackRadio:
    case AttributeType::phyDefenseRadio:
    case AttributeType::magicDefenseRadio:
    case AttributeType::hit:
    case AttributeType::dodge:
    case AttributeType::crit:
    case AttributeType::critHurt:
    case AttributeType::offsetCrit:
    case AttributeType::offsetCritHurt:
    case AttributeType::withstand:
    case AttributeType::ignoreDefense:
    case AttributeType::luck:
    case AttributeType::blood:
    case AttributeType::reduceHurt:
    case AttributeType::hurtAdd:
    case AttributeType::phyWithstand:
    case AttributeType::magicWithstand:
    case AttributeType::boss:
    case AttributeType::monster:
    case AttributeType::zsOC:
    case AttributeType::fsOC:
    case AttributeType::msOC:
    case AttributeType::qsOC:
    case AttributeType::ssOC:
        return true;
    default:
        return false;
    }
}

// The number of an enumeration member, as it stands in tables and messages.
template <class E>
    requires std::is_enum_v<E>
constexpr auto EnumValue(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}

} // namespace Devozaz
