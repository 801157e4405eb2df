#pragma once
// The resource kinds.
// Their numbers are part of the protocol and of the table format: they never change. src/net/Enums.h
// gathers every wire enumeration.
#include <cstdint>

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

} // namespace Devozaz
