#pragma once
// The relic window: a stand-in until the relic feature is built.

namespace Devozaz {

class HolyPanel {
public:
    // Shows or hides the relic red dots.
    static void SetRed(bool show);
    // Asks for the relic information (12300), awaited with the waiting indicator; not read yet.
    static void GetInfo();
    static void ButtonOpen();
};

} // namespace Devozaz
