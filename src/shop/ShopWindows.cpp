#include "src/shop/ShopWindows.h"

#include "src/shop/PayPanel.h"

namespace Devozaz {

void RegisterShopTemplates() { PayPanel::RegisterTemplate(); }

} // namespace Devozaz
