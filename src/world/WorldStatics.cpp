/*
 * Clears class-wide state of the world windows: two flags go to false, one held value is released
 * and one list is emptied.
 */
#include "src/world/WorldStatics.h"

#include "src/world/GameUILandCity.h"
#include "src/world/GameUIMyShip.h"
#include "src/world/GameUIShipInfo.h"
#include "src/world/GuildSmallCity.h"

namespace Devozaz {

void ResetWorldStatics() {
    GameUILandCity::addLandCityStar = false;
    GameUIShipInfo::data.reset();
    GameUIMyShip::dataList.clear();
    GuildSmallCity::iFighting = false;
}

} // namespace Devozaz
