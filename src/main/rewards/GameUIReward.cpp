#include "src/main/rewards/GameUIReward.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIReward::ButtonOpen(std::shared_ptr<RewardData>, CallBack, bool, bool) {
    NotBuilt("GameUIReward.ButtonOpen");
}

void GameUIReward::ButtonClose() { NotBuilt("GameUIReward.ButtonClose"); }

} // namespace Devozaz
