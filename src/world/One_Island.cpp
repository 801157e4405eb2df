/*
 * Places a city's icon from its template row, dresses it for the viewing player and carries a tap
 * through to the city panel. Init keeps a copy of the City record, and a later tap reads the
 * city's id from that copy. The panel opens only in the reply's callback, which hands this icon to
 * GuildSmallCity and ignores what the reply holds.
 */
#include "src/world/One_Island.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"
#include "src/world/GameUIIsland.h"
#include "src/world/GuildSmallCity.h"

namespace Devozaz {

void One_Island::Init(const City& c) {
    city = c;
    id = c.tCityTemplateId;
    const std::optional<Row> row = XmlManager::GetRow(XmlType::cityTemplate, id, false);
    const std::string position = TableRead::TextOr(row, "position");
    // A position of "300,150" puts the icon at (300, -150), the sign of y being flipped on
    // placement. A part that is missing or does not parse counts as 0.
    const float x = static_cast<float>(eng::ParseInt(TableRead::Element(position, ',', 0).value_or("")).value_or(0));
    const float y = static_cast<float>(eng::ParseInt(TableRead::Element(position, ',', 1).value_or("")).value_or(0));
    gameObject()->transform().SetLocalPosition({x, -y, 0});
    const int32_t type = TableRead::IntOr(row, "showType", 0);
    if (islandNameLabel)
        islandNameLabel->SetText(DevozazTools::GetQualityColor(static_cast<QualityType>(type + 1)) +
                                 DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0)));
    const PlayerData* p = NetData::playerData.get();
    const int32_t mine = p && p->meetData ? p->meetData->meetId : 0;
    if (eng::GameObject* effect = gameObject()->FindChild("effect")) effect->SetActive(city.tGuildId == mine);
    GuildSmallCity::IfStartFight();
    // Guild id 0 stands for a city without an owner and empties the title. Otherwise the name is
    // green for the player's own guild and red for another.
    if (titleName) titleName->SetText(city.tGuildId == 0 ? std::string() : (city.tGuildId == mine ? "[00FF00]" : "[FF0000]") + city.tGuildName);
    if (rewardBox) rewardBox->SetActive(city.tRed);
}

void One_Island::ButtonClick() {
    SendPackage pkg(CityDataManager::CM_CITY_WAR_FIELD_ENTER);
    pkg.addInt(city.tCityTemplateId);
    pkg.Send(CityDataManager::SM_CITY_WAR_FIELD_ENTER, eng::Handler(this, &One_Island::Net29032_CallBack), true);
}

// Ends in the same request as a tap on the icon itself. Without a map or an icon for the city
// nothing is sent.
void One_Island::ButtonClick(int32_t cityId) {
    GameUIIsland* map = GameUIIsland::instance();
    One_Island* icon = map ? map->Icon(cityId) : nullptr;
    if (icon) icon->ButtonClick();
    else eng::Log::Warning("no icon of city " + std::to_string(cityId) + " to enter");
}

void One_Island::Net29032_CallBack(const eng::Objs&) { GuildSmallCity::ButtonOpen(this); }

} // namespace Devozaz
