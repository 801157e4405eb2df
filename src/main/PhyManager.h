#pragma once
// The stamina purchase manager: a stand-in until the main screen is built.
#include <cstdint>

namespace Devozaz {

class PhyManager {
public:
    // Purchases of stamina and of energy made so far, as the resource reply reports them.
    static inline int32_t PhyTime = 0;
    static inline int32_t EnergyTime = 0;
};

} // namespace Devozaz
