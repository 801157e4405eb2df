#pragma once
// GameUIIsland: the sea map of the city war; a stand-in until the sea map is built.

namespace Devozaz {

class GameUIIsland {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
