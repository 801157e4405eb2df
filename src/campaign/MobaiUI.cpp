#include "src/campaign/MobaiUI.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void MobaiUI::ButtonOpen() { NotBuilt("MobaiUI.ButtonOpen"); }

} // namespace Devozaz
