#include "src/items/GameUIEquipMake.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIEquipMake::ButtonOpen() { ButtonOpen(0); }

void GameUIEquipMake::ButtonOpen(int32_t index) {
    lastPage = index;
    NotBuilt("GameUIEquipMake.ButtonOpen");
}

} // namespace Devozaz
