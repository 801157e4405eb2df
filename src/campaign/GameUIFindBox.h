#pragma once
// GameUIFindBox: the treasure hunt window; a stand-in until the treasure hunt is built.
#include <cstdint>
#include <memory>

namespace Devozaz {

class ItemData;

class GameUIFindBox {
public:
    // State 1: the boss list.
    static void ButtonOpen(int32_t state, std::shared_ptr<ItemData> item, int32_t bossID);
    // Shows the pending hunt fight reward.
    static void ShowReward();
};

} // namespace Devozaz
