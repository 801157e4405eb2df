/*
 * Picks the analytics application id on each call from the login-server set that Config reports at
 * that moment.
 */
#include "src/app/GameData.h"

#include "src/config/Config.h"

namespace Devozaz {

std::string_view GameData::ANALYTICS_APPID() {
    if (Config::Instance().forceLoginServerEnum() == ForceLoginServerEnum::ForceLoginServerEnumEn)
        return DEVOZAZ_ANALYTICS_APPID_EN;
    return DEVOZAZ_ANALYTICS_APPID;
}

} // namespace Devozaz
