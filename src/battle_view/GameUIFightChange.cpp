#include "src/battle_view/GameUIFightChange.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIFightChange::PeoplePassTempHide(int32_t) { NotBuilt("GameUIFightChange.PeoplePassTempHide"); }

void GameUIFightChange::ChangeSite(int32_t) { NotBuilt("GameUIFightChange.ChangeSite"); }

} // namespace Devozaz
