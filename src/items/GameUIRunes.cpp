#include "src/items/GameUIRunes.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIRunes::ButtonOpen() {
    NotBuilt("GameUIRunes.ButtonOpen");
}

} // namespace Devozaz
