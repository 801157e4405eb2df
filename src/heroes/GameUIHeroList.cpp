#include "src/heroes/GameUIHeroList.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIHeroList::ButtonOpen() { NotBuilt("GameUIHeroList.ButtonOpen"); }

} // namespace Devozaz
