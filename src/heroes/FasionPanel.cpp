#include "src/heroes/FasionPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void FasionPanel::RefreshRed() { NotBuilt("FasionPanel.RefreshRed"); }

} // namespace Devozaz
