#pragma once
// The friends window: a stand-in until friends are built. Its entry request reads whether friend
// requests are waiting, and it keeps the main screen's friend dot.
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

class GameUIFriend {
public:
    // Asks for the friend list, then whether friend requests are waiting.
    static void GetInfo();
    static void Net24501_CallBack(const eng::Objs& args);
    // Refreshes the main screen's friend dot.
    static void RefreshRed();
    // Redraws the list when shown (never, while a stand-in): only the red dots.
    static void RefreshList();
    // Opens the window.
    static void ButtonOpen();
    // Whether the window is shown: never, while a stand-in (the share bag then fills the chat).
    static bool IsShow() { return false; }
    // Opens the window on a private talk with the player.
    static void ButtonOpen(int32_t id);
};

} // namespace Devozaz
