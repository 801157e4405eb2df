#include "src/shop/VIPPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void VIPPanel::ButtonOpen(bool) {
    NotBuilt("VIPPanel.ButtonOpen");
    ++opened;
}

} // namespace Devozaz
