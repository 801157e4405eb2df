#include "src/heroes/GameUIHero.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void GameUIHero::GetInfo() {
    NotBuilt("GameUIHero.GetInfo");
    SendAwaitingUnread<20003>(10006);
}

void GameUIHero::CheckUpHero() { NotBuilt("GameUIHero.CheckUpHero"); }

void GameUIHero::RefreshTitleRed(bool) { NotBuilt("GameUIHero.RefreshTitleRed"); }

void GameUIHero::ButtonOpen(const std::shared_ptr<HeroData>& data, int32_t page) {
    lastHero = data;
    lastPage = page;
    NotBuilt("GameUIHero.ButtonOpen");
}

} // namespace Devozaz
