#include "src/items/GameUIBag.h"

#include "src/app/NotBuilt.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/ItemControl.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

void GameUIBag::GetBagInfo() {
    NotBuilt("GameUIBag.GetBagInfo");
    SendPackage(11000).Send(21000, eng::Handler(&GameUIBag::RefrehsBagInfo), true);
}

void GameUIBag::RefrehsBagInfo(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(21000, eng::Handler(&GameUIBag::RefrehsBagInfo));
    ItemControl::GetItemInfo();
    GameUIHero::GetInfo();
}

void GameUIBag::RefreshUI(const eng::Objs&) { NotBuilt("GameUIBag.RefreshUI"); }

void GameUIBag::ButtonOpen() { NotBuilt("GameUIBag.ButtonOpen"); }

void GameUIBag::ButtonOpenFindBox() { NotBuilt("GameUIBag.ButtonOpenFindBox"); }

} // namespace Devozaz
