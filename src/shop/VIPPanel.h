#pragma once
// VIPPanel: the VIP and recharge window; a stand-in until recharge is built.

namespace Devozaz {

class VIPPanel {
public:
    // Opens the window on its VIP page (true) or its recharge list (false).
    static void ButtonOpen(bool vipPage);
    // The page last asked for: 1 VIP, 0 recharge, -1 none.
    static inline int lastOpened = -1;
};

} // namespace Devozaz
