#pragma once
// The level-up window: a stand-in until the main screen is built.

namespace Devozaz {

class GameUILevelUp {
public:
    static void ButtonOpen();
    // Whether the popup is on the screen (the guide waits while it is).
    static bool IsShowing();
};

} // namespace Devozaz
