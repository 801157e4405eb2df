#pragma once
// BattleManager: the battle engine's manager; a stand-in until the battle engine is built.
#include <cstdint>
#include <memory>

#include "src/battle/BattleData.h"
#include "src/battle/BattleEnums.h"

namespace Devozaz {

class ReceiveParse;

class BattleManager {
public:
    // The current battle; none outside a battle.
    static inline std::shared_ptr<BattleData> battleData;

    static void ClearMod();
    static void PrepareData();
    // Starts a battle of level id. Until the battle engine is built the opening show battle of a
    // new role is skipped: the role enters the main city instead.
    static void GoFight(int32_t id, BattleType type, int32_t dif, std::shared_ptr<ReceiveParse> rp);
};

} // namespace Devozaz
