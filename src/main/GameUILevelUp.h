#pragma once
// The level-up window: a stand-in until the main screen is built.

namespace Devozaz {

class GameUILevelUp {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
