#include "src/shop/MallPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void MallPanel::ButtonOpen() {
    NotBuilt("MallPanel.ButtonOpen");
}

} // namespace Devozaz
