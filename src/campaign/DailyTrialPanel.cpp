#include "src/campaign/DailyTrialPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void DailyTrialPanel::BattleEnd_Win() { NotBuilt("DailyTrialPanel.BattleEnd_Win"); }

void DailyTrialPanel::PlayContinue() { NotBuilt("DailyTrialPanel.PlayContinue"); }

void DailyTrialPanel::ButtonOpen() { NotBuilt("DailyTrialPanel.ButtonOpen"); }

void DailyTrialPanel::ButtonOpen(int32_t) { NotBuilt("DailyTrialPanel.ButtonOpen(trial)"); }

} // namespace Devozaz
