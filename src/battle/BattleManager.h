#pragma once
// BattleManager: the battle engine's manager; a stand-in until the battle engine is built.
#include <memory>

namespace Devozaz {

struct BattleData;

class BattleManager {
public:
    // The current battle; none before the first battle is set up.
    static inline std::shared_ptr<BattleData> battleData;

    static void ClearMod();
    static void PrepareData();
};

} // namespace Devozaz
