#pragma once
// The recharge page: a stand-in until recharge is built.

namespace Devozaz {

class PayPanel {
public:
    // Asks for fresh VIP data.
    static void GetVipInfo();
};

} // namespace Devozaz
