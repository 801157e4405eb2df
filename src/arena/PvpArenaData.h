#pragma once
// The arena's records: one opponent of the list, the player's own arena state for the detail
// pane, and one battle of the record list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/data/Fwd.h"
#include "src/data/RewardData.h"

namespace Devozaz {

class HeroData;
class ShowData;

struct PvpItemVO {
    int32_t rank = 0;
    int32_t id = 0;
    std::string name;
    int32_t lv = 0;
    int32_t vipLv = 0;
    int32_t headID = 0; // as received; not shown
    int32_t finghtNum = 0;
    std::vector<std::shared_ptr<HeroData>> heroList;
    int32_t tCountry = 1;
};

struct PvpDetailVO {
    int32_t rank = 0;
    int32_t fight = 0;
    int32_t money = 0;
    int32_t zuanshi = 0;
    std::vector<DropFixedVO> DropList;
};

struct PvpWarRecordItemVO {
    int32_t fightId = 0;
    bool isWin = false;
    int32_t rankOff = 0;
    int64_t time = 0; // as received; not shown
    std::vector<std::shared_ptr<ShowData>> heroList; // attacker first, defender second
};

} // namespace Devozaz
