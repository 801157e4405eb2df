#include "src/campaign/GameUIFarFight.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

GameUIFarFight* GameUIFarFight::instance() {
    NotBuilt("GameUIFarFight.instance");
    return nullptr;
}

} // namespace Devozaz
