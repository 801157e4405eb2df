#include "src/heroes/TitlePanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void TitlePanel::ButtonOpen() { NotBuilt("TitlePanel.ButtonOpen"); }

} // namespace Devozaz
