// The expedition opponent as the server sends it: the player shown, then the line-up with its
// attributes, then the health and power each hero kept from earlier attempts.
#include "src/data/FeatureRecords.h"

#include <string>

#include "engine/core/Log.h"
#include "src/data/HeroData.h"
#include "src/data/ShowData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {
namespace {

// Template id, position, level, star, awakening, attribute count, four skill levels.
constexpr int32_t HeroBytes = 4 + 1 + 1 + 1 + 1 + 1 + 4;
constexpr int32_t AttrBytes = 1 + 4;
constexpr int32_t StateBytes = 4 + 1 + 1;

std::shared_ptr<ReceiveParse> Current() {
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp)
        throw FrameReadError("expedition opponent: no reply in hand");
    return rp;
}

} // namespace

FarFighterData::FarFighterData(float correct) : FarFighterData(*Current(), correct) {}

FarFighterData::FarFighterData(ReceiveParse& rp, float correct) {
    farID = rp.getInt();
    const int32_t id = rp.getInt();
    std::string name = rp.getString();
    const uint8_t level = rp.getByte();
    const uint8_t star = rp.getByte();
    const uint8_t wake = rp.getByte();
    const int32_t rid = rp.getInt();
    const auto country = static_cast<CountryType>(rp.getByte());
    const int32_t power = rp.getInt();
    playerData = std::make_shared<ShowData>(id, rid, level, 0, std::move(name), star, wake, country, nullptr);
    playerData->allPower = power;
    playerData->unit.emplace(6);
    std::vector<std::shared_ptr<HeroData>>& unit = *playerData->unit;
    std::vector<std::shared_ptr<HeroData>> byTemplate;

    const int32_t n = rp.CheckCount(rp.getByte(), HeroBytes);
    for (int32_t h = 0; h < n; ++h) {
        const int32_t heroId = rp.getInt();
        const uint8_t site = rp.getByte();
        const uint8_t heroLevel = rp.getByte();
        const uint8_t heroStar = rp.getByte();
        const uint8_t heroWake = rp.getByte();
        auto hd = std::make_shared<HeroData>(heroId, heroLevel, heroStar, 0, heroWake);
        if (heroId == rid)
            hd->country = country;
        const int32_t k = rp.CheckCount(rp.getByte(), AttrBytes);
        for (int32_t a = 0; a < k; ++a) {
            const auto type = static_cast<AttributeType>(rp.getByte());
            hd->attr[type] += static_cast<float>(rp.getInt());
        }
        hd->skillLevel->assign(2, 0);
        (*hd->skillLevel)[0] = rp.getByte();
        (*hd->skillLevel)[1] = rp.getByte();
        hd->bigSkillLevel = rp.getByte();
        hd->awakeSkillLevel = rp.getByte();
        // Only the strength is scaled by the stage; ratios, speed and the rest stay as sent. A
        // hero sent without one of the four keeps it absent rather than gaining a zero.
        for (AttributeType t : {AttributeType::hp, AttributeType::attack, AttributeType::phyDefense,
                                AttributeType::magicDefense})
            if (float* v = hd->attr.Find(t))
                *v *= correct;
        hd->hpPercent = 1;
        hd->power = 0;
        if (site < 1 || site > 6) {
            eng::Log::Warning("expedition opponent " + std::to_string(id) + ": hero " + std::to_string(heroId) +
                              " at position " + std::to_string(site) + ", outside 1 to 6; skipped");
            continue;
        }
        unit[site - 1u] = hd;
        byTemplate.push_back(hd);
    }

    const int32_t c = rp.CheckCount(rp.getByte(), StateBytes);
    for (int32_t e = 0; e < c; ++e) {
        const int32_t heroId = rp.getInt();
        const uint8_t percent = rp.getByte();
        const uint8_t heroPower = rp.getByte();
        for (const auto& hd : byTemplate) {
            if (hd->rid != heroId)
                continue;
            hd->hpPercent = static_cast<float>(percent) * 0.01f;
            hd->power = heroPower;
        }
    }
}

} // namespace Devozaz
