#include "src/campaign/GameUIPeoplePass.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIPeoplePass::ButtonOpen() { NotBuilt("GameUIPeoplePass.ButtonOpen"); }

} // namespace Devozaz
