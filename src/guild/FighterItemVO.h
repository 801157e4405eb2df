#pragma once
// FighterItemVO: one hero of another player's line-up as a guild member card shows it.
#include <cstdint>

#include "src/net/HeroEnums.h"

namespace Devozaz {

struct FighterItemVO {
    int32_t templateId = 0;
    int32_t level = 0;
    int32_t starLevel = 0;
    int32_t wakeCount = 0;
    int32_t postion = 0;
    int32_t fightNum = 0;
    bool isLeadHero = false;
    CountryType country = CountryType::None;
};

} // namespace Devozaz
