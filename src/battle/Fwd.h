#pragma once
// Declarations of the battle engine's types, for headers that only point at them (a fighter, a
// skill, the battle's data); include the type's own header where it is used.

namespace Devozaz {
class Battle;
class BattleData;
class BattleManager;
class BattleRecord;
class FighterData;
class SkillBase;
class SkillData;
class BuffData;
class PassiveSkillData;
} // namespace Devozaz
