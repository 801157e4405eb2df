#include "src/items/StarStone.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void StarStone::ButtonOpen() { NotBuilt("StarStone.ButtonOpen"); }

void StarStone::SelectHero(const std::shared_ptr<HeroData>&) { NotBuilt("StarStone.SelectHero"); }

} // namespace Devozaz
