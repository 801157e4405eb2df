#include "src/campaign/GameUIFindBox.h"

#include "src/app/NotBuilt.h"
#include "src/data/RewardData.h"
#include "src/main/rewards/MessageJumpPanel.h"

#include <utility>

namespace Devozaz {

void GameUIFindBox::ButtonOpen() { NotBuilt("GameUIFindBox.ButtonOpen"); }

void GameUIFindBox::ButtonOpen(int32_t s, std::shared_ptr<ItemData> i, int32_t boss) {
    state = s;
    item = std::move(i);
    bossID = boss;
    ButtonOpen();
}

void GameUIFindBox::ShowReward() {
    NotBuilt("GameUIFindBox.ShowReward");
    if (std::shared_ptr<RewardData> rd = std::exchange(fightRewardData, nullptr))
        MessageJumpPanel::ShowAward(rd, true);
}

} // namespace Devozaz
