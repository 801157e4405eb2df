#pragma once
// The fashion window: a stand-in until the fashion pieces are built. Its piece marks and the hero
// screen's fashion mark live in window cells that do not exist yet.
namespace Devozaz {

class FasionPanel {
public:
    // Recomputes the piece marks and the hero screen's fashion mark.
    static void RefreshRed();
};

} // namespace Devozaz
