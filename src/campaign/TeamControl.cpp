#include "src/campaign/TeamControl.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void TeamControl::Join(int32_t) { NotBuilt("TeamControl.Join"); }

} // namespace Devozaz
