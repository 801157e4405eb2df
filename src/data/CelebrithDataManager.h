#pragma once
// The hall of fame as the server last pushed it, and the player's worships today.
#include "src/data/DataManagerInterface.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handler.h"

namespace Devozaz {

class ReceiveParse;

// One player of the hall of fame.
struct Celebrith {
    int64_t id = 0;
    int32_t userId = 0;
    std::string name;
    int32_t serverId = 0;
    int32_t likeNum = 0;
    int32_t battleEffect = 0;
    int32_t headImg = 0;
    int32_t celebrithNum = 0;
    int32_t dailyLikeNum = 0;
    int32_t dailyCelebrithNum = 0;
    std::vector<int32_t> mNowGoods;  // WorshipTemplate rows; the first is the reward now given
    std::vector<int32_t> mNextGoods; // WorshipTemplate rows; the first is the owner's choice
};

class CelebrithDataManager : public DataManagerInterface {
public:
    int16_t SM_CELEBRITH_INFO = 28631;
    int16_t SM_CELEBRITH_BACK = 28632;
    int16_t SM_CELEBRITH_SET = 28633;
    int16_t CM_CELEBRITH_INFO = 18632;
    int16_t CM_CELEBRITH_LIKE = 18633;
    int16_t CM_CELEBRITH_SET = 18634;
    // The hall of fame in the server's order; the first is shown on the city statue.
    std::vector<Celebrith> mCelebrithList;
    int32_t tDailyCeleNum = 0;

    void InitNetWork() override;
    void Init(const eng::Objs& objs);

private:
    void Read(ReceiveParse& rp);
};

} // namespace Devozaz
