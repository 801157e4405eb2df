#pragma once
// GameUIFindBox: the treasure-hunt window; a stand-in until the treasure hunt is built. It keeps
// the reward of the last treasure battle, which it shows and stores later.
#include <cstdint>
#include <memory>

namespace Devozaz {

class ItemData;
class RewardData;

class GameUIFindBox {
public:
    // Reward of the last treasure battle, shown later; none when shown already.
    static inline std::shared_ptr<RewardData> fightRewardData;
    static inline int32_t state = 0;
    static inline std::shared_ptr<ItemData> item;
    static inline int32_t bossID = 0;
    // Opens on the state, item and boss kept above.
    static void ButtonOpen();
    // State 1: the boss list.
    static void ButtonOpen(int32_t state, std::shared_ptr<ItemData> item, int32_t bossID);
    // Shows fightRewardData in the award popup, storing it when the popup closes, and forgets it.
    static void ShowReward();
};

} // namespace Devozaz
