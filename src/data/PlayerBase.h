#pragma once
// What every player record shares: the logged-in player (PlayerData), other players (ShowData)
// and friends (FriendData): identity, level and power, the displayed hero's look and the worn
// suit.
#include "src/net/HeroEnums.h"
#include "src/net/ItemEnums.h"

#include <cstdint>
#include <string>

namespace Devozaz {

class PlayerBase {
public:
    PlayerBase() = default;
    virtual ~PlayerBase() = default;
    PlayerBase(const PlayerBase&) = default;
    PlayerBase& operator=(const PlayerBase&) = default;

    int32_t id = 0;
    uint8_t vip = 0;
    std::string name;
    int32_t level = 0;
    int32_t allPower = 0; // power of the normal line-up
    int32_t title = 0;
    QualityType quality = QualityType::None;
    uint8_t star = 0;
    uint8_t wake = 0;
    std::string icon;
    std::string prefab;
    OCType oc = OCType::None;
    CountryType country = CountryType::None;
    float volume = 0;
    float radius = 0;
    std::string accountId;
    std::string connectID;
    int32_t serverID = 0;
    int32_t initRid = 0; // the role's own hero template
    int32_t suitId = 0;
    int32_t suitStarLv = 0;

    // The hero template of the current look: the worn suit's hero when it names one, else
    // initRid.
    int32_t rid() const;
    void SetRid(int32_t value) { initRid = value; }

    // The look of rid from heroBaseTemplate (icon, model, class, country, size, quality). A
    // missing row leaves the look as it was and reports it to the server's client log.
    void GetHeroData();
};

} // namespace Devozaz
