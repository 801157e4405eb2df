#include "src/main/GameUIMain.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIMain::BagRed() { NotBuilt("GameUIMain.BagRed"); }

void GameUIMain::ReOpen(const eng::Objs&) { NotBuilt("GameUIMain.ReOpen"); }

void GameUIMain::SomeDayRed() { NotBuilt("GameUIMain.SomeDayRed"); }

void GameUIMain::LimitTimeRed() { NotBuilt("GameUIMain.LimitTimeRed"); }

void GameUIMain::FirstPayRed() { NotBuilt("GameUIMain.FirstPayRed"); }

} // namespace Devozaz
