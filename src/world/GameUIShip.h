#pragma once
// GameUIShip: the sea lane of the guild's transport ships; a stand-in until the ships are built.

namespace Devozaz {

class GameUIShip {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
