#include "src/arena/GameUITopTen.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUITopTen::ButtonOpen(int32_t index) {
    NotBuilt("GameUITopTen.ButtonOpen");
    lastIndex = index;
}

void GameUITopTen::ButtonToggle0(bool on) {
    NotBuilt("GameUITopTen.ButtonToggle0");
    if (on) lastIndex = 0;
}

} // namespace Devozaz
