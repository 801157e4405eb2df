#pragma once
// GameUIEquipMake: the equipment workshop; a stand-in until the workshop is built.
#include <cstdint>

namespace Devozaz {

class GameUIEquipMake {
public:
    static void ButtonOpen();
    // Opens the workshop on a page (0: the first).
    static void ButtonOpen(int32_t index);
    // The page last asked for, -1 for none.
    static inline int32_t lastPage = -1;
};

} // namespace Devozaz
