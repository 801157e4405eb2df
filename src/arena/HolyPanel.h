#pragma once
// The relic window: a stand-in until the relic feature is built. It reads the relic information
// (the fragments owned and the protection's end) and keeps the relic red dots: the main screen's
// two in the training menu, lit while some relic has every fragment owned.
#include <cstdint>
#include <map>

#include "engine/core/Handler.h"

namespace Devozaz {

class HolyPanel {
public:
    static constexpr int16_t CM_SACRED_INFO = 12300;
    static constexpr int16_t SM_SACRED_INFO = 22300;

    // Shows or hides the relic red dots, then recomputes the training menu's dot.
    static void SetRed(bool show);
    // Asks for the relic information, awaited with the waiting indicator.
    static void GetInfo();
    // The relic information reply; a reply that does not read whole changes nothing.
    static void GetInfoRefresh(const eng::Objs& args);
    // With the window hidden: whether some relic can be combined, shown on the red dots.
    static void CheckRed();
    static void ButtonOpen();

    // Fragment item template id -> count owned.
    static inline std::map<int32_t, int32_t> allPartData;
    // Some relic has all its fragments owned.
    static inline bool isRed = false;
    // End of the protection in whole seconds of the real-time clock since start; 0 for none.
    static inline int32_t saveLastTime = 0;
};

} // namespace Devozaz
