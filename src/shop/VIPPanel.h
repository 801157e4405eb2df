#pragma once
// VIPPanel: the recharge and VIP page; a stand-in until the recharge page is built.

namespace Devozaz {

class VIPPanel {
public:
    // Opens the page, on the VIP levels when isVip, else on the recharge offers.
    static void ButtonOpen(bool isVip);
    // How often the page was asked for.
    static inline int opened = 0;
    // The page last asked for: 1 VIP, 0 recharge, -1 none.
    static inline int lastOpened = -1;
};

} // namespace Devozaz
