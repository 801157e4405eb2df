#include "src/items/MagicBox.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void MagicBox::ButtonOpen() {
    NotBuilt("MagicBox.ButtonOpen");
}

} // namespace Devozaz
