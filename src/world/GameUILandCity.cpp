#include "src/world/GameUILandCity.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUILandCity::ButtonOpen() { NotBuilt("GameUILandCity.ButtonOpen"); }

void GameUILandCity::Net28402_CallBack(const eng::Objs&) { NotBuilt("GameUILandCity.Net28402_CallBack"); }

} // namespace Devozaz
