#pragma once
// The hero window: a stand-in until the hero screens are built.

namespace Devozaz {

class GameUIHero {
public:
    // Asks for the hero list.
    static void GetInfo();
    // Recomputes the hero red dots.
    static void CheckUpHero();
    // Shows or hides the window's title-effect marker.
    static void RefreshTitleRed(bool b);
};

} // namespace Devozaz
