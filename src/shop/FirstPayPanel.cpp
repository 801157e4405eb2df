#include "src/shop/FirstPayPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void FirstPayPanel::ButtonOpen() {
    NotBuilt("FirstPayPanel.ButtonOpen");
}

} // namespace Devozaz
