#include "src/world/GameUIHomeland.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

// The figures are the shown window's; a hidden window draws them when it opens.
void GameUIHomeland::SetRes() {
    if (!IsShow()) return;
    NotBuilt("GameUIHomeland.SetRes");
}

void GameUIHomeland::ButtonOpen() { NotBuilt("GameUIHomeland.ButtonOpen"); }

} // namespace Devozaz
