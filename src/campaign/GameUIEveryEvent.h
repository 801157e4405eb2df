#pragma once
// GameUIEveryEvent: the daily liveness window; a stand-in until the window is built.
#include <cstdint>

namespace Devozaz {

class GameUIEveryEvent {
public:
    static void ButtonOpen();
    static bool IsShow();
    // Rebuilds tabs, boxes and points without opening.
    static void Init();

    // ---- kept by the stand-in: shown from its opening on, and how often it was rebuilt
    static inline bool shown = false;
    static inline int32_t initCalls = 0;
};

} // namespace Devozaz
