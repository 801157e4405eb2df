#include "src/heroes/SuitPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void SuitPanel::ButtonOpen() { NotBuilt("SuitPanel.ButtonOpen"); }

} // namespace Devozaz
