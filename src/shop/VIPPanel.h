#pragma once
// VIPPanel: the recharge and VIP page; a stand-in until it is built.
#include <cstdint>

namespace Devozaz {

class VIPPanel {
public:
    // Opens the page, on its VIP side when vip is true.
    static void ButtonOpen(bool vip);
};

} // namespace Devozaz
