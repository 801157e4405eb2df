#include "src/world/GameUIShip.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIShip::ButtonOpen() { NotBuilt("GameUIShip.ButtonOpen"); }
void GameUIShip::ButtonClose() { NotBuilt("GameUIShip.ButtonClose"); }
void GameUIShipHome::ButtonOpen(std::shared_ptr<IslandData>) { NotBuilt("GameUIShipHome.ButtonOpen"); }
void GameUIShipHome::ButtonClose() { NotBuilt("GameUIShipHome.ButtonClose"); }

} // namespace Devozaz
