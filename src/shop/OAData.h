#pragma once
// One entry of an operating event, as far as the boxes that claim it read it: a record until the
// operating events are built.
#include <cstdint>

namespace Devozaz {

// The main-screen buttons an operating event is entered from.
enum class EnterPannel : int32_t { EnterPannelNormal = 1, EnterPannelDay7 = 2, EnterPannelFirstPay = 3 };

struct OAData {
    int32_t tOAPannelType = 0;     // the entry's panel type
    int32_t tCanGetRewardNum = 0;  // claims allowed
    int32_t tClickGetRewardNum = 0; // claims made
    int32_t tEnterPannel = 0;      // the entry button it belongs to (EnterPannel)
    int32_t tIndex = 0;
};

} // namespace Devozaz
