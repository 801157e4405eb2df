#include "src/heroes/Rebirth.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void Rebirth::ButtonOpen() {
    NotBuilt("Rebirth.ButtonOpen");
}

} // namespace Devozaz
