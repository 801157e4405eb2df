#include "src/arena/HolyPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void HolyPanel::SetRed(bool) { NotBuilt("HolyPanel.SetRed"); }

void HolyPanel::ButtonOpen() { NotBuilt("HolyPanel.ButtonOpen"); }

} // namespace Devozaz
