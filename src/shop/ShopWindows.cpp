#include "src/shop/ShopWindows.h"

#include "src/shop/ActivityPanel.h"
#include "src/shop/FirstPayPanel.h"
#include "src/shop/LimitTimeReward.h"
#include "src/shop/MainHeroShop.h"
#include "src/shop/MainStore.h"
#include "src/shop/MallPanel.h"
#include "src/shop/PayPanel.h"
#include "src/shop/SevenPanel.h"
#include "src/shop/SomeDayPanel.h"
#include "src/shop/SteryBuyWindow.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz {

void RegisterShopTemplates() {
    PayPanel::RegisterTemplate();
    VIPPanel::RegisterTemplate();
    MallPanel::RegisterTemplate();
    // The operating-event windows.
    LimitTimeReward::RegisterTemplate();
    FirstPayPanel::RegisterTemplate();
    SomeDayPanel::RegisterTemplate();
    SevenPanel::RegisterTemplate();
    // The welfare window.
    ActivityPanel::RegisterTemplate();
    // The stores, the hero shop and the store offer popup.
    MainStore::RegisterTemplate();
    MainHeroShop::RegisterTemplate();
    SteryBuyWindow::RegisterTemplate();
}

} // namespace Devozaz
