#pragma once
// GameUIBattle: the battle screen (life and power of the heroes, big-skill buttons, auto and speed
// controls); a stand-in until the battle screen is built.
namespace Devozaz {

class GameUIBattle {
public:
    // Sets the screen up for the battle that begins.
    static void Init();
};

} // namespace Devozaz
