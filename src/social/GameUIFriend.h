#pragma once
// The friends window: a stand-in until friends are built.

namespace Devozaz {

class GameUIFriend {
public:
    // Asks for the friend list, then for the window's own list.
    static void GetInfo();
    // Opens the window.
    static void ButtonOpen();
};

} // namespace Devozaz
