#include "src/heroes/GameUILookHero.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUILookHero::ButtonOpen(std::shared_ptr<HeroData> hd) {
    NotBuilt("GameUILookHero.ButtonOpen");
    heroData = std::move(hd);
}

} // namespace Devozaz
