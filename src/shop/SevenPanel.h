#pragma once
// The seven-day event window: a stand-in until the operating events are built. It keeps the
// event's state as the world's entry reads it and shows or hides the main screen's event button.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Handler.h"

namespace Devozaz {

class SevenPanel {
public:
    static constexpr int16_t CM_SEVEN_INFO = 16020;
    static constexpr int16_t SM_SEVEN_INFO = 26020;
    static constexpr int32_t Days = 7;

    static void GetSevenInfo();
    // The state reply: the current day, each day's purchases and gifts left, the end time.
    static void InfoRefresh(const eng::Objs& objs);
    static void ButtonOpen();
    static bool IsShow();
    // Refreshes the window while it is shown; a hidden window has nothing to redraw.
    static void Refresh();
    // Its day dots (kept for the window) and the main screen's open-server event dot: a day up
    // to the current one with a finished quest to claim, a purchase or a gift left.
    static void RefreshRed();

    // ---- the event's state: 0 not running, 1 to 7 its day, 8 past the last day
    static inline int32_t nowDay = 1;
    static inline int32_t focusDay = 1;
    static inline std::vector<int32_t> canBuyNum;     // per day (index day - 1): purchases left
    static inline std::vector<int32_t> canReceiveNum; // per day: gift claims left
    static inline int64_t saveTime = 0;               // end of the event, epoch milliseconds
    // The day dots as RefreshRed last decided them, day 1 first; the window draws them.
    static inline std::array<bool, Days> dayRed{};

    // ---- kept by the stand-in: shown from its opening on, and how often it was refreshed
    static inline bool shown = false;
    static inline int32_t refreshCalls = 0;
    static inline int32_t refreshRedCalls = 0;
};

} // namespace Devozaz
