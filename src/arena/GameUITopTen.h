#pragma once
// GameUITopTen: the rankings, opened on a tab; a stand-in until the rankings are built.
#include <cstdint>

namespace Devozaz {

class GameUITopTen {
public:
    static void ButtonOpen(int32_t index);
    // Selects the first tab (the arena ranking) when on.
    static void ButtonToggle0(bool on);
    // The tab last asked for; -1 before any opening.
    static inline int32_t lastIndex = -1;
};

} // namespace Devozaz
