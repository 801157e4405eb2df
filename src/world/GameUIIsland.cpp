#include "src/world/GameUIIsland.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIIsland::ButtonOpen() { NotBuilt("GameUIIsland.ButtonOpen"); }

} // namespace Devozaz
