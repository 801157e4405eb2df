#include "src/arena/GameUITopTen.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUITopTen::ButtonOpen(int32_t index) {
    NotBuilt("GameUITopTen.ButtonOpen");
    lastIndex = index;
}

} // namespace Devozaz
