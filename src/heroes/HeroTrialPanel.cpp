#include "src/heroes/HeroTrialPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void HeroTrialPanel::ButtonOpen() { NotBuilt("HeroTrialPanel.ButtonOpen"); }

} // namespace Devozaz
