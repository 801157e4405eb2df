#include "src/shop/VIPPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void VIPPanel::ButtonOpen(bool isVip) {
    NotBuilt("VIPPanel.ButtonOpen");
    ++opened;
    lastOpened = isVip ? 1 : 0;
}

} // namespace Devozaz
