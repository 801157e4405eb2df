#pragma once
// PhyManager: the price book of the stamina and energy purchases. The server owns today's counts
// (they follow each resource reply 20008); the gains, caps, daily limits and the price ladder are
// read from the tables each time they are asked for. A type of 1 means stamina, any other energy.
#include <cstdint>
#include <optional>
#include <vector>

namespace Devozaz {

class PhyManager {
public:
    // Purchases of stamina and of energy made so far, as the resource reply reports them.
    static inline int32_t PhyTime = 0;
    static inline int32_t EnergyTime = 0;

    // The one price book of the run.
    static PhyManager& instance();

    // Stamina and energy gained by one purchase (0 when the row is missing or broken, logged).
    static int32_t PhyValue();
    static int32_t EnergyValue();
    // The amounts at or above which buying is refused.
    static int32_t MaxPhy();
    static int32_t MaxEnergy();
    // Purchases allowed per day at the player's VIP level; 0 when the VIP row is missing.
    static int32_t VipCount(int32_t type);
    // The price of purchase number time of the day; none (logged) when the row names no price.
    static std::optional<int32_t> PayMoney(int32_t type, int32_t time);
    // Purchase number time on a ladder: the last price past its end, 0 below 1.
    static int32_t GetTime(int32_t time, const std::vector<int32_t>& _arr);
};

} // namespace Devozaz
