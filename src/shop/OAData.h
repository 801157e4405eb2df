#pragma once
// One entry of an operating event, as far as the boxes that claim it read it: a record until the
// operating events are built.
#include <cstdint>

namespace Devozaz {

struct OAData {
    int32_t tOAPannelType = 0;     // the entry's panel type
    int32_t tCanGetRewardNum = 0;  // claims allowed
    int32_t tClickGetRewardNum = 0; // claims made
};

} // namespace Devozaz
