#pragma once
// BattleData: the current battle's record; a stand-in until the battle engine is built.
#include <cstdint>
#include <string>

namespace Devozaz {

struct BattleData {
    int32_t battleType = 0; // a BattleType number
    // The battle's level scene and an optional second scene added after "Battle"; empty for none.
    std::string levelName;
    std::string levelName2;
};

} // namespace Devozaz
