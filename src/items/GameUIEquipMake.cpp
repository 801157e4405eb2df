#include "src/items/GameUIEquipMake.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIEquipMake::ButtonOpen() {
    NotBuilt("GameUIEquipMake.ButtonOpen");
}

void GameUIEquipMake::ButtonOpen(int32_t) {
    NotBuilt("GameUIEquipMake.ButtonOpen");
}

} // namespace Devozaz
