#pragma once
// The seven-day event window: a stand-in until the operating events are built.
#include <cstdint>

namespace Devozaz {

class SevenPanel {
public:
    static void GetSevenInfo();
    static void ButtonOpen();
    static bool IsShow();
    // Refreshes the window while it is shown.
    static void Refresh();
    // Its red dots and the main screen's open-server event dot.
    static void RefreshRed();

    // ---- kept by the stand-in: shown from its opening on, and how often it was refreshed
    static inline bool shown = false;
    static inline int32_t refreshCalls = 0;
    static inline int32_t refreshRedCalls = 0;
};

} // namespace Devozaz
