#include "src/items/GameUIBagPanels.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIBag_Equip::Init(const std::shared_ptr<ItemData>&) { NotBuilt("GameUIBag_Equip.Init"); }
void GameUIBag_Part::Init(const std::shared_ptr<ItemData>&) { NotBuilt("GameUIBag_Part.Init"); }
void GameUIBag_Item::Init(const std::shared_ptr<ItemData>&) { NotBuilt("GameUIBag_Item.Init"); }
void GameUIBag_Material::Init(const std::shared_ptr<ItemData>&) { NotBuilt("GameUIBag_Material.Init"); }

} // namespace Devozaz
