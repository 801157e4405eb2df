#include "src/shop/VIPPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void VIPPanel::ButtonOpen(bool vipPage) {
    NotBuilt("VIPPanel.ButtonOpen");
    lastOpened = vipPage ? 1 : 0;
}

} // namespace Devozaz
