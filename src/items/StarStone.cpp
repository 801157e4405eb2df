#include "src/items/StarStone.h"

#include "src/app/NotBuilt.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

void StarStone::ButtonOpen() { NotBuilt("StarStone.ButtonOpen"); }

void StarStone::SelectHero(const std::shared_ptr<HeroData>&) { NotBuilt("StarStone.SelectHero"); }

void StarStone::SendStar(const std::shared_ptr<HeroData>& hero, int32_t starIndex, bool mosaic, const std::shared_ptr<ItemData>& gem) {
    if (!hero) return;
    SendPackage p(CM_STAR_STONE);
    p.addInt(hero->rid);
    p.addByte(static_cast<uint8_t>(starIndex + 1));
    p.addByte(mosaic ? 1 : 0);
    if (mosaic) p.addInt(gem ? gem->rid : 0);
    // The window that applies the confirmation is not built: the reply is taken and left unread.
    p.Send(SM_ITEM_INFO, {}, true);
}

} // namespace Devozaz
