#pragma once
// The hero window: a stand-in until the hero screens are built.

namespace Devozaz {

class GameUIHero {
public:
    // Asks for the hero list.
    static void GetInfo();
    // Shows or hides the window's title-effect marker.
    static void RefreshTitleRed(bool b);
};

} // namespace Devozaz
