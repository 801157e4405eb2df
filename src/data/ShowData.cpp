/*
 * Builds the record of another player from the values of one message entry, with the hero's
 * template data loaded along the way. The looks in the optional array are written last, over
 * whatever the record holds by then.
 */
#include "src/data/ShowData.h"

#include "engine/time/Time.h"
#include "src/app/InstanceManager.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/data/TableRead.h"

namespace Devozaz {

ShowData::ShowData(int32_t id, int32_t rid, int32_t lv, uint8_t vip, std::string name, uint8_t star, uint8_t wake,
                   const std::vector<int32_t>* shows) {
    this->id = id;
    SetRid(rid);
    level = lv;
    this->vip = vip;
    this->name = std::move(name);
    this->star = star;
    this->wake = wake;
    GetHeroData();
    // A null or empty array leaves all three looks untouched. With two entries, the weapon and
    // body are set and wingID keeps its value.
    if (shows && !shows->empty()) {
        // A shorter array sets the looks it has.
        if (shows->size() > 0)
            weaponID = (*shows)[0];
        if (shows->size() > 1)
            bodyID = (*shows)[1];
        if (shows->size() > 2)
            wingID = (*shows)[2];
    }
    infoTime = eng::Time::realtimeSinceStartup();
}

ShowData::ShowData(int32_t id, int32_t rid, int32_t lv, uint8_t vip, std::string name, uint8_t star, uint8_t wake,
                   CountryType country, const std::vector<int32_t>* shows)
    : ShowData(id, rid, lv, vip, std::move(name), star, wake, shows) {
    // The delegated constructor has finished by now, so this value stands over whatever it set.
    this->country = country;
}

void ShowData::Avatar() {
    if (mod && HeroBase::IsMainHero(rid()))
        if (InstanceManager* pool = InstanceManager::instance()) pool->Avatar(mod, weaponID, bodyID, wingID);
}

// Without a heroBaseTemplate row, icon and prefab become empty texts through TextOr's default
// fallback.
PlayerSimplyData::PlayerSimplyData(int32_t rid) : rid(rid) {
    unit.reserve(6);
    auto row = XmlManager::GetRow(XmlType::heroBaseTemplate, rid, true);
    icon = TableRead::TextOr(row, "headImg");
    prefab = TableRead::TextOr(row, "prefab");
}

} // namespace Devozaz
