#include "src/world/GuildSmallCity.h"

#include "src/app/TimeManager.h"
#include "src/data/UserDataManager.h"

namespace Devozaz {

void GuildSmallCity::IfStartFight() {
    const CityDataManager& city = *UserDataManager::Instance().mCityDataManager;
    const int32_t now = TimeManager::GetEpochSyn();
    iFighting = city.tCityWarStartTime <= now && now < city.tCityWarEndTime;
}

} // namespace Devozaz
