#include "src/world/One_Island.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void One_Island::ButtonClick(int32_t) { NotBuilt("One_Island.ButtonClick"); }

} // namespace Devozaz
