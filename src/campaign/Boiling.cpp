#include "src/campaign/Boiling.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void Boiling::ButtonOpen() {
    NotBuilt("Boiling.ButtonOpen");
}

} // namespace Devozaz
