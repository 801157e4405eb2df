#pragma once
// The battle engine's enumerations that records outside a battle already need: the kind of a
// fighter and the kinds that describe a skill. Table cells hold them as unsigned bytes, so every
// value 0-255 fits even where no member names it.
#include <cstdint>

namespace Devozaz {

// The kind of a battle; its number is what tables and the helper belt compare.
enum class BattleType : int32_t {
    Show = 100, // the opening show battle of a new role
};

enum class FighterType : int32_t {
    Normal = 0,
    Boss = 1,
    Hero = 10,
};

// The side a skill acts on.
enum class SkillTargetType : uint8_t {
    Self = 1,
    Enemy = 2,
    Team = 3,
    All = 4,
};

// The area a skill covers.
enum class SkillTargetRange : uint8_t {
    One = 1,
    All = 2,
    Line = 3,
    Row = 4,
    Cross = 5,
    Around = 6,
    RandomS = 7,
    RandomD = 8,
};

enum class SkillSpecielType : uint8_t {
    None = 0,
    Clean = 1,
    Revive = 2,
    Disperse = 3,
    Exorcism = 4,
    Counter = 5,
    LastBlood = 6,
    HitFly = 7,
    PoisonExplosion = 8,
    BigHit = 9,
    Broken = 10,
    Move = 11,
    KillMove = 12,
    DeadCall = 13,
    CutWaterMelon = 14,
};

// When a passive skill fires; Forever never fires and is a halo of attributes.
enum class SkillTriggerType : uint8_t {
    None = 0,
    Forever = 1,
    Avoid = 2,
    Dead = 3,
    Kill = 4,
    Parry = 5,
    Hit = 6,
    Crit = 7,
    HitFly = 8,
    Poison = 9,
    HitBack = 10,
    Stun = 11,
    Cute = 12,
    Hurted = 13,
    Fire = 14,
    Dot = 15,
    LowHeroSkilled = 16,
    Frozen = 17,
    Stone = 18,
    CutWaterMelon = 19,
};

} // namespace Devozaz
