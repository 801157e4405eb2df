#include "src/heroes/HeroesStatics.h"

#include "src/heroes/FasionPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUILookHero.h"

namespace Devozaz {

void ResetHeroesStatics() {
    FasionPanel::pieceRed.clear();
    GameUIHero::titleRed = false;
    GameUIHero::fasionRed = false;
    GameUIHero::lastHero.reset();
    GameUIHero::lastPage = -1;
    GameUILookHero::heroData.reset();
}

} // namespace Devozaz
