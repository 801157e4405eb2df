/*
 * Every method here only passes its own name to NotBuilt, so a call changes no red dot, button or
 * other state in this class, and lastBattleType is neither read nor reset.
 */
#include "src/main/GameUIMain.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIMain::ButtonSecondClose() { NotBuilt("GameUIMain.ButtonSecondClose"); }

void GameUIMain::ShowPicture() { NotBuilt("GameUIMain.ShowPicture"); }

void GameUIMain::RefreshFBState() { NotBuilt("GameUIMain.RefreshFBState"); }

void GameUIMain::SetFiveStarState(bool) { NotBuilt("GameUIMain.SetFiveStarState"); }

void GameUIMain::BagRed() { NotBuilt("GameUIMain.BagRed"); }

// The event objects are left unnamed and unread, so their contents have no effect on the call.
void GameUIMain::ReOpen(const eng::Objs&) { NotBuilt("GameUIMain.ReOpen"); }

void GameUIMain::SomeDayRed() { NotBuilt("GameUIMain.SomeDayRed"); }

void GameUIMain::LimitTimeRed() { NotBuilt("GameUIMain.LimitTimeRed"); }

void GameUIMain::FirstPayRed() { NotBuilt("GameUIMain.FirstPayRed"); }

void GameUIMain::QuestTip() { NotBuilt("GameUIMain.QuestTip"); }

void GameUIMain::RefreshQuestionScreen() { NotBuilt("GameUIMain.RefreshQuestionScreen"); }

void GameUIMain::RefreshMsgInfo() { NotBuilt("GameUIMain.RefreshMsgInfo"); }

void GameUIMain::EveryEventTip() { NotBuilt("GameUIMain.EveryEventTip"); }

} // namespace Devozaz
