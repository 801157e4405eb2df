#pragma once
// GameUIChat: the chat window; a stand-in until it is built.
#include <cstdint>

namespace Devozaz {

class GameUIChat {
public:
    static void ButtonOpen();
    // Whether the window's enlarged view "rootBig" is shown. Until the window is built, it is read
    // from whatever object stands registered as the chat window.
    static bool IsBigShown();
};

} // namespace Devozaz
