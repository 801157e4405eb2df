#include "src/shop/LimitTimeReward.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void LimitTimeReward::ButtonOpen() {
    NotBuilt("LimitTimeReward.ButtonOpen");
}

} // namespace Devozaz
