#pragma once
// The battle engine's enumerations, shared with the records outside a battle (heroes, the
// formation window, the result screens). Table cells hold the skill kinds as unsigned bytes, so
// every value 0-255 fits even where no member names it.
#include <cstdint>

#include "src/data/FighterType.h"

namespace Devozaz {

// The kind of a battle; its number is what tables, requests and the helper belt compare. The
// kinds 200 to 213 and 215 only tell the formation window which line-up it edits.
enum class BattleType : int32_t {
    None = 0,
    Normal = 1,
    Arena = 2,
    Boss = 3,
    Trial = 4,
    Multiplayer = 5,
    Tower = 6,
    Treasure = 7,
    TreasureBoss = 8,
    GuildBoss = 9,
    FightShip = 10,
    FightIsland = 11,
    FarFight = 12,
    LandCity = 13,
    HeroTrial = 14,
    Holy = 15,
    TopArena = 16,
    GuildArena = 17,
    Show = 100, // the opening show battle of a new role
    Record = 150,
    ArenaDefault = 200,
    DefaultShip = 202,
    DefaultIsland = 203,
    TopArenaDefault = 210,
    TopArenaDefaultComplete = 211,
    GuildArenaDefault = 212,
    MeetChaos = 213,
    City = 214,
    Set = 215,
};

// The kind of one flow of a turn.
enum class FlowType : int32_t {
    Dead = 10,
    Counter = 12,
    Big = 13,
    Normal = 14,
    Chain = 15,
};

// The moment of a fight check report.
enum class BattleCheckType : int32_t {
    Start = 1,
    Middle = 2,
    End = 3,
};

// The moment at which a fighter may speak a line.
enum class TalkIF : int32_t {
    Die = 1,
    Big = 2,
    Begin = 3,
    Normal = 4,
    Hit = 5,
    Kill = 6,
    BigReady = 7,
};

// The kinds of buff.
enum class BuffType : int32_t {
    Triggle = 101,
    Attr = 102,
    Stun = 103,
    Sleep = 104,
    Frozen = 105,
    Stone = 106,
    Charm = 107,
    Chaos = 108,
    Cure = 109,
    Burn = 110,
    Poison = 111,
    Silence = 112,
    God = 113,
    NoDebuff = 114,
    NoPhysics = 115,
    NoMagic = 116,
    Mark = 117,
    Weak = 118,
    Stealth = 119,
    TrueSight = 120,
    Shield = 121,
    HolyShield = 122,
    ManaShield = 123,
    Unyielding = 124,
    Exciting = 125,
    Helper = 126,
    Exile = 127,
    Fat = 128,
};

// The damage type of a skill; Cute heals.
enum class SkillType : uint8_t {
    Physics = 1,
    Magic = 2,
    Holy = 3,
    Cute = 4,
    Buff = 5,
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

// The fighter a skill prefers as its main target.
enum class SkillAIType : uint8_t {
    None = 0,
    Least_HP = 1,
    Site_Back = 2,
    Most_phyDefense = 3,
    Least_phyDefense = 4,
    Most_magicDefense = 5,
    Least_magicDefense = 6,
    Most_HP = 7,
    Most_attack = 8,
    Least_attack = 9,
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

// Where the caster goes during a cast.
enum class SkillMoveType : uint8_t {
    None = 0,
    Front = 1,
    MidFront = 2,
    MoreFront = 3,
    Mid = 4,
    Back = 5,
};

// A screen special of a cast.
enum class SkillShowType : uint8_t {
    shake = 1,
    bind = 2,
    slow = 3,
    blur = 4,
    light = 5,
    Zoom = 6,
};

// A camera path preset of the battle camera; the member's name is the path's name.
enum class CameraType : uint8_t {
    MBR_W_S = 1,
    BMR_W_SB = 2,
    RBF_W_SB = 3,
    LBF_W_L = 4,
    BMD_W_SB = 5,
    BMU_W_SB = 6,
    FB_W_S = 7,
    FL_W_S = 8,
};

// The backdrop while a big skill's camera runs.
enum class CameraBack : uint8_t {
    none = 0,
    Black = 1,
    BlackSimply = 2,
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
