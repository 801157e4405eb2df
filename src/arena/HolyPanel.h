#pragma once
// The relic window: a stand-in until the relic feature is built.

namespace Devozaz {

class HolyPanel {
public:
    // Shows or hides the relic red dots.
    static void SetRed(bool show);
    static void ButtonOpen();
};

} // namespace Devozaz
