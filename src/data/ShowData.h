#pragma once
// Another player as this client shows them: the displayed hero and looks, online state, guild,
// and, when a message carries them, the hero line-up and pet. Built per message entry and
// replaced, not updated, when newer data arrives; infoTime tells owners how old it is.
#include "src/data/Fwd.h"
#include "src/data/PlayerBase.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Devozaz {

class ShowData : public PlayerBase {
public:
    ShowData(int32_t id, int32_t rid, int32_t lv, uint8_t vip, std::string name, uint8_t star, uint8_t wake,
             const std::vector<int32_t>* shows);
    // The same, then country replaces the template's.
    ShowData(int32_t id, int32_t rid, int32_t lv, uint8_t vip, std::string name, uint8_t star, uint8_t wake,
             CountryType country, const std::vector<int32_t>* shows);

    bool online = false;
    std::shared_ptr<PetData> pet;
    int32_t weaponID = 0;
    int32_t bodyID = 0;
    int32_t wingID = 0;
    int32_t guildID = 0;
    std::string guildName;
    std::optional<std::vector<std::shared_ptr<HeroData>>> unit; // when a message carries it
    eng::Ref<eng::GameObject> frame; // the city crowd's walker
    eng::Ref<eng::GameObject> mod;
    std::any agent; // the city crowd's movement handle
    std::any ani;   // and animation handle
    float infoTime = 0; // seconds since start-up when the record was built

    // Dresses the model with the three looks, for avatar heroes only.
    void Avatar();
};

// A lighter record of another player; nothing creates it yet.
class PlayerSimplyData {
public:
    explicit PlayerSimplyData(int32_t rid);

    int32_t id = 0;
    int32_t vip = 0;
    std::string name;
    std::string icon;
    int32_t rid = 0;
    uint8_t level = 0;
    std::vector<std::shared_ptr<HeroData>> unit;
    std::shared_ptr<PetData> unitPet;
    std::string prefab;
    std::vector<std::shared_ptr<HeroData>> herolist;
};

} // namespace Devozaz
