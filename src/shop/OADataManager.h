#pragma once
// The single holder of the operating events: their entries, the rank rows of ranking events, the
// current event day, the red-dot table and the new-tag table. Its pushes are registered once
// with the save flag, so that they survive reconnects; the main screen's event buttons and their
// dots are drawn from what it holds.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handler.h"
#include "src/data/DataManagerInterface.h"
#include "src/shop/OAData.h"

namespace Devozaz {

class ReceiveParse;

class OADataManager : public DataManagerInterface {
public:
    static constexpr int16_t CM_OA_GET_REWARD = 29000;
    static constexpr int16_t CM_OA_GET_RANK = 29001;
    static constexpr int16_t CM_OA_CLICK_INDEX = 29002;
    static constexpr int16_t CM_OA_GET_REWARD_REPEAT = 29003;
    static constexpr int16_t SM_OA_CHANGE = 29000;
    static constexpr int16_t SM_OA_CLEAN = 29001;
    static constexpr int16_t SM_OA_STATIC_DATA = 29015;
    static constexpr int16_t SM_OA_GET_REWARD = 29016;
    static constexpr int16_t SM_OA_GET_RANK = 29002;
    static constexpr int16_t SM_OA_NEW_TAG_INIT = 29003;
    static constexpr int16_t SM_OA_CLICK_INDEX = 29004;
    static constexpr int16_t SM_OA_GET_RANK_DATA = 29017;
    static constexpr int16_t SM_OA_CLICK_INDEX_DATA = 29018;
    static constexpr int16_t SM_OA_REFRESH = 29005;
    static constexpr int16_t SM_OA_TABLE_ERR = 29006;

    int32_t clickIndex = 0; // the entry of the claim in flight
    int32_t clickSubIndex = 0;
    int32_t buyNum = 0;
    int16_t tNowDay = 1; // current day of the multi-day events
    std::vector<std::shared_ptr<OAData>> mOADataList; // in order of first arrival
    std::vector<OARankData> mOARankData;
    std::map<int32_t, int32_t> redDic;           // an event index maps to itself while its dot shows
    std::map<int32_t, bool> mIsTagGetNewDic;     // event index to "new"; a missing flag is false

    void InitNetWork() override;
    // Empties the entries, the rank rows and both tables; the day and the claim in flight stay.
    void ClearData();

    // ---- pushes
    void ChangeOAData(const eng::Objs& objs);
    void CleanOAData(const eng::Objs& objs);
    void ChangeOAStaticData(const eng::Objs& objs);
    void OAGetRewardBack(const eng::Objs& objs);
    void SmOARankData(const eng::Objs& objs);
    void SmOANewTagInit(const eng::Objs& objs);
    void SmOAClickIndex(const eng::Objs& objs);
    void SmOATableErr(const eng::Objs& objs);

    // Brings the red-dot table in line with the entry's event and refreshes the main-screen dot of
    // its window when the event's dot changed.
    void SetRed(const OAData& entry);
    // Clears the dot of an event: the red flag of its first entry and its table key.
    void RemoveRed(int32_t index);
    // Marks red every discount the player's Money reaches and every exchange the bag and
    // resources pay for, each while it has claims left.
    void SetOnceRed();

    // Reads one entry in the layout of 29000; throws FrameReadError when the body breaks it and
    // std::invalid_argument when a number sent as text is not one.
    static OAData ReadEntry(ReceiveParse& rp);
};

} // namespace Devozaz
