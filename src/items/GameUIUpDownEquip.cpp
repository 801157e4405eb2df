#include "src/items/GameUIUpDownEquip.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIUpDownEquip::ButtonOpen(const std::shared_ptr<HeroData>&, EquipPart) { NotBuilt("GameUIUpDownEquip.ButtonOpen"); }

} // namespace Devozaz
