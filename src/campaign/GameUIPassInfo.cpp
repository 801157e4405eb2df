#include "src/campaign/GameUIPassInfo.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIPassInfo::ButtonClose() { NotBuilt("GameUIPassInfo.ButtonClose"); }

} // namespace Devozaz
