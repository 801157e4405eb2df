#pragma once
// The recharge page: a stand-in until recharge is built. Of its VIP data reply it keeps what the
// rest of the client reads (the VIP level, its experience, the level gifts taken, the first
// recharge's state, the products bought and the cards) and the active recharge events; each
// event's progress is the page's own and is read past.
#include <cstdint>
#include <map>

#include "engine/core/Handler.h"

namespace Devozaz {

class ReceiveParse;

class PayPanel {
public:
    static constexpr int16_t CM_VIP_INFO = 17200;
    static constexpr int16_t SM_VIP_INFO = 27200;

    // Asks for fresh VIP data.
    static void GetVipInfo();
    static void RefreshVipData(const eng::Objs& objs);
    // Reads the progress block of an event of mode at rp's read position; answers the mode.
    static int32_t OneParse(int32_t mode, ReceiveParse& rp);

    // The active recharge events, mode (event id / 1000) to event id, as the last VIP data gave them.
    static inline std::map<int32_t, int32_t> allMode;
    // The mode of the first event the last VIP data listed.
    static inline int32_t nowMode = 0;

    // Whether an active recharge event has the value m (an event id) in allMode.
    static bool haveActive(int32_t m) {
        for (const auto& [mode, id] : allMode)
            if (id == m) return true;
        return false;
    }
};

} // namespace Devozaz
