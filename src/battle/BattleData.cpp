/*
 * Sets up an empty battle and keeps its fighters findable by fid: AddFighter refuses a null handle
 * or a taken fid, so the handle GetFighter returns for a fid is the first one entered.
 */
#include "src/battle/BattleData.h"

#include "src/battle/FighterData.h"
#include "src/data/PetData.h"
#include "src/data/RewardData.h"

#include "engine/core/Log.h"

namespace Devozaz {

BattleData::BattleData() : rewardData(std::make_shared<RewardData>()) {
    // Room for two full sides at once: a set-up enters its fighters one by one.
    allFighters.reserve(kSideFighters * 2);
    hero.reserve(kSideFighters);
    // A starting capacity, not a limit: a longer list of enemies still fits, at the cost of a
    // reallocation.
    enemyAll.reserve(kSideFighters * 2);
}

BattleData::~BattleData() = default;

bool BattleData::AddFighter(const Fighter& fd) {
    if (!fd)
        return false;
    if (allFighters.Contains(fd->fid)) {
        eng::Log::Error("fighter id " + std::to_string(fd->fid) + " is already in the battle; the second fighter (" +
                        std::to_string(fd->rid) + ") is left out");
        return false;
    }
    allFighters.Set(fd->fid, fd);
    return true;
}

BattleData::Fighter BattleData::GetFighter(int32_t fid) const {
    const Fighter* f = allFighters.Find(fid);
    return f ? *f : nullptr;
}

} // namespace Devozaz
