#include "src/battle_view/GameUIPopInfo.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIPopInfo::DeletMod() { NotBuilt("GameUIPopInfo.DeletMod"); }

} // namespace Devozaz
