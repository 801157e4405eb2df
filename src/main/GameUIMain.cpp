#include "src/main/GameUIMain.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIMain::ButtonSecondClose() { NotBuilt("GameUIMain.ButtonSecondClose"); }

void GameUIMain::ShowPicture() { NotBuilt("GameUIMain.ShowPicture"); }

void GameUIMain::RefreshFBState() { NotBuilt("GameUIMain.RefreshFBState"); }

void GameUIMain::SetFiveStarState(bool) { NotBuilt("GameUIMain.SetFiveStarState"); }

} // namespace Devozaz
