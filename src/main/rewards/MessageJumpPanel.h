#pragma once
// MessageJumpPanel: the award display; a stand-in until the main screen's rewards are built. It
// keeps each award it is given and closes it at once, as a player closing it would: the reward
// goes to the bag when add is set, and the reward's saved callback runs.
#include <memory>
#include <vector>

namespace Devozaz {

class RewardData;

class MessageJumpPanel {
public:
    // Every award shown in this run, oldest first.
    static inline std::vector<std::shared_ptr<RewardData>> awardList;

    static void ShowAward(const std::shared_ptr<RewardData>& rd, bool add);
};

} // namespace Devozaz
