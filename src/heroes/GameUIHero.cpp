#include "src/heroes/GameUIHero.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIHero::RefreshTitleRed(bool) { NotBuilt("GameUIHero.RefreshTitleRed"); }

} // namespace Devozaz
