#include "src/items/StarStone.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void StarStone::ButtonOpen() { NotBuilt("StarStone.ButtonOpen"); }

} // namespace Devozaz
