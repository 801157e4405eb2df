#pragma once
// The hero window: a stand-in until the hero screens are built.

namespace Devozaz {

class GameUIHero {
public:
    // Shows or hides the window's title-effect marker.
    static void RefreshTitleRed(bool b);
};

} // namespace Devozaz
