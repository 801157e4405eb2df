#pragma once
// GameUIIsland: the sea map of the city war; a stand-in until the sea map is built.

namespace Devozaz {

class GameUIIsland {
public:
    static void ButtonOpen();
    // The sea map is shown; the stand-in never is.
    static bool IsShow() { return false; }
};

} // namespace Devozaz
