#pragma once
// GameUIShip: the sea lane of the guild's transport ships; GameUIShipHome: the ship dock of an
// island. Stand-ins until the ships are built.
#include <memory>

namespace Devozaz {

struct IslandData;

class GameUIShip {
public:
    static void ButtonOpen();
    static void ButtonClose();
};

class GameUIShipHome {
public:
    static void ButtonOpen(std::shared_ptr<IslandData> data);
    static void ButtonClose();
};

} // namespace Devozaz
