#include "src/main/rewards/MessageJumpPanel.h"

#include "src/app/NotBuilt.h"
#include "src/data/RewardData.h"

namespace Devozaz {

void MessageJumpPanel::ShowAward(const std::shared_ptr<RewardData>& rd, bool add) {
    NotBuilt("MessageJumpPanel.ShowAward");
    if (!rd)
        return;
    awardList.push_back(rd);
    // Closed at once: the bag takes the reward, and SaveBag raises the saved callback.
    if (add)
        rd->SaveBag(true);
    else if (rd->Event_SaveBag)
        rd->Event_SaveBag({});
}

} // namespace Devozaz
