#pragma once
// The recharge page: a stand-in until recharge is built. Of its VIP data reply it keeps what the
// rest of the client reads (the VIP level, its experience, the level gifts taken, the first
// recharge's state, the products bought and the cards); the recharge events it carries are the
// page's own and are not read yet.
#include "engine/core/Handler.h"

namespace Devozaz {

class PayPanel {
public:
    static constexpr int16_t CM_VIP_INFO = 17200;
    static constexpr int16_t SM_VIP_INFO = 27200;

    // Asks for fresh VIP data.
    static void GetVipInfo();
    static void RefreshVipData(const eng::Objs& objs);
};

} // namespace Devozaz
