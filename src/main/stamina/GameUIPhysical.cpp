#include "src/main/stamina/GameUIPhysical.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIPhysical::ButtonOpen(int type) {
    NotBuilt("GameUIPhysical.ButtonOpen");
    lastOpened = type;
}

void GameUIPhysical::ButtonClose() { NotBuilt("GameUIPhysical.ButtonClose"); }

} // namespace Devozaz
