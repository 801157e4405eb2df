#pragma once
// MobaiUI: the worship window; a stand-in until the hall of fame's window is built.

namespace Devozaz {

class MobaiUI {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
