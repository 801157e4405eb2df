#include "src/shop/SomeDayPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void SomeDayPanel::ButtonOpen() {
    NotBuilt("SomeDayPanel.ButtonOpen");
}

} // namespace Devozaz
