#pragma once
// GameUIEquipMake: the equipment workshop; a stand-in until it is built.
#include <cstdint>

namespace Devozaz {

class GameUIEquipMake {
public:
    // Opens the workshop on a page (0: the first).
    static void ButtonOpen(int32_t index);
};

} // namespace Devozaz
