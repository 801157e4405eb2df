#include "src/items/GameUIEquipMake.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIEquipMake::ButtonOpen() {
    NotBuilt("GameUIEquipMake.ButtonOpen");
}

} // namespace Devozaz
