#include "src/shop/ShopWindows.h"

#include "src/shop/MallPanel.h"
#include "src/shop/PayPanel.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz {

void RegisterShopTemplates() {
    PayPanel::RegisterTemplate();
    VIPPanel::RegisterTemplate();
    MallPanel::RegisterTemplate();
}

} // namespace Devozaz
