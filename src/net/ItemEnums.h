#pragma once
// The kinds of items: quality, item kind and equipment slot.
// Their numbers are part of the protocol and of the table format: they never change. src/net/Enums.h
// gathers every wire enumeration.
#include <cstdint>

namespace Devozaz {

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

} // namespace Devozaz
