#pragma once
// The attribute kinds and which of them are rates.
// Their numbers are part of the protocol and of the table format: they never change. src/net/Enums.h
// gathers every wire enumeration.
#include <cstdint>

namespace Devozaz {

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

} // namespace Devozaz
