#include "src/campaign/GameUIFindBox.h"

#include "src/app/NotBuilt.h"
#include "src/data/RewardData.h"
#include "src/main/rewards/MessageJumpPanel.h"

#include <utility>

namespace Devozaz {

void GameUIFindBox::ButtonOpen() { NotBuilt("GameUIFindBox.ButtonOpen"); }

void GameUIFindBox::ShowReward() {
    NotBuilt("GameUIFindBox.ShowReward");
    if (std::shared_ptr<RewardData> rd = std::exchange(fightRewardData, nullptr))
        MessageJumpPanel::ShowAward(rd, true);
}

} // namespace Devozaz
