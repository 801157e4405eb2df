#include "src/shop/MainHeroShop.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void MainHeroShop::ButtonOpen() {
    NotBuilt("MainHeroShop.ButtonOpen");
}

} // namespace Devozaz
