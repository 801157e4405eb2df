#pragma once
// HeroAwakening: the awakening window; a stand-in until awakening is built.
#include <cstdint>

namespace Devozaz {

class HeroAwakening {
public:
    static void ButtonOpen(int32_t rid);
    // Whether the awakening window is shown; the stand-in never shows.
    static bool IsShow() { return false; }
};

} // namespace Devozaz
