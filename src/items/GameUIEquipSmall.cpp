#include "src/items/GameUIEquipSmall.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIEquipSmall::ButtonOpen(const std::shared_ptr<HeroData>&, const std::shared_ptr<ItemData>&) {
    NotBuilt("GameUIEquipSmall.ButtonOpen");
}

} // namespace Devozaz
