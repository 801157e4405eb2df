#pragma once
// GuideManager: the tutorial; a stand-in until the guide is built.
#include <cstdint>

namespace Devozaz {

class GuideManager {
public:
    // A tutorial step is running.
    static inline bool isGuide = false;

    static void GuideCheck(int32_t type, int32_t value, bool newGuide);
};

} // namespace Devozaz
