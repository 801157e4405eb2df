#include "src/heroes/HeroAwakening.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void HeroAwakening::ButtonOpen(int32_t) { NotBuilt("HeroAwakening.ButtonOpen"); }

} // namespace Devozaz
