/*
 * Clears the state the hero screens keep in static members, which otherwise outlives any one
 * window.
 */
#include "src/heroes/HeroesStatics.h"

#include "src/heroes/FasionPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUILookHero.h"

namespace Devozaz {

void ResetHeroesStatics() {
    FasionPanel::pieceRed.clear();
    GameUIHero::titleRed = false;
    GameUIHero::fasionRed = false;
    GameUILookHero::data.reset();
}

} // namespace Devozaz
