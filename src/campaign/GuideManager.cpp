#include "src/campaign/GuideManager.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GuideManager::GuideCheck(int32_t, int32_t, bool) { NotBuilt("GuideManager.GuideCheck"); }

} // namespace Devozaz
