#include "src/arena/BossPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

// Without the world boss the boss's placeholder stays hidden, as the city entry left it.
void BossPanel::BossCheckInit() { NotBuilt("BossPanel.BossCheckInit"); }

std::string BossPanel::GetCurBossName() { return {}; }

void BossPanel::AddTimeEvent() { NotBuilt("BossPanel.AddTimeEvent"); }

void BossPanel::RemoveTimeEvent() { NotBuilt("BossPanel.RemoveTimeEvent"); }

} // namespace Devozaz
