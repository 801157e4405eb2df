#include "src/items/MainAlchemy.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void MainAlchemy::ButtonOpen() {
    NotBuilt("MainAlchemy.ButtonOpen");
}

} // namespace Devozaz
