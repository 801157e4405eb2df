#include "src/shop/MainStore.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void MainStore::ButtonOpen(int32_t index) {
    NotBuilt("MainStore.ButtonOpen");
    lastIndex = index;
}

} // namespace Devozaz
