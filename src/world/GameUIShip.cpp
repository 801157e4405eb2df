#include "src/world/GameUIShip.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIShip::ButtonOpen() { NotBuilt("GameUIShip.ButtonOpen"); }

} // namespace Devozaz
