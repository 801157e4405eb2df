#include "src/items/GameUICompose.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUICompose::ButtonOpen() {
    NotBuilt("GameUICompose.ButtonOpen");
}

} // namespace Devozaz
