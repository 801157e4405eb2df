/*
 * Empties GameControl's manager list, so a new start begins with none.
 */
#include "src/app/top/TopStatics.h"

#include "src/app/GameControl.h"

namespace Devozaz {

void ResetTopStatics() { GameControl::managerList().clear(); }

} // namespace Devozaz
