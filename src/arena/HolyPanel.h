#pragma once
// The relic window: a stand-in until the relic feature is built. Of its red dots it keeps the
// main screen's two in the training menu.

namespace Devozaz {

class HolyPanel {
public:
    // Shows or hides the relic red dots, then recomputes the training menu's dot.
    static void SetRed(bool show);
    // Asks for the relic information (12300), awaited with the waiting indicator; not read yet.
    static void GetInfo();
    static void ButtonOpen();
};

} // namespace Devozaz
