#pragma once
// The hero seats as the server last pushed them, and the server's time sync, which sets the
// client's two server clock offsets and the server's open day for the whole client.
#include "src/data/DataManagerInterface.h"

#include <cstdint>
#include <vector>

#include "engine/core/Handler.h"

namespace Devozaz {

class ReceiveParse;

// One hero seat.
struct BoilingWineData {
    uint8_t seatId = 0;
    int32_t heroTemplateId = 0; // 0: the seat is free
    int32_t time = 0;           // end of the seating, server epoch seconds
};

class BoilingDataManager : public DataManagerInterface {
public:
    int16_t SM_BOILING_INIT = 29010;
    int16_t SM_BOILING_SELECT_HERO = 29011;
    int16_t SM_BOILING_GET_REWARD = 29012;
    int16_t SM_BOILING_TIME_SYN = 29013;
    int16_t SM_BOILING_STOP = 29014;
    int16_t CM_BOILING_SELECT_HERO = 29010;
    int16_t CM_BOILING_GET_REWARD = 29011;
    int16_t CM_BOILING_STOP = 29012;
    std::vector<BoilingWineData> mBoilingWineDataList; // in the order of the last seat list

    void InitNetWork() override;
    void InitBoilingWineData(const eng::Objs& objs);
    void InitTimeSyn(const eng::Objs& objs);

private:
    // Reads the seat entries into list, merging by seat id.
    static void ChangeBoilingWineData(ReceiveParse& rp, std::vector<BoilingWineData>& list);
};

} // namespace Devozaz
