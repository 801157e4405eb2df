#pragma once
// GameUIReward: the preview of a reward bundle with a take button; a stand-in until the reward
// windows are built.
#include <functional>
#include <memory>

namespace Devozaz {

class RewardData;

class GameUIReward {
public:
    // Called once with the bundle when the player takes it.
    using CallBack = std::function<void(const std::shared_ptr<RewardData>& data)>;

    // Shows data; the take button is enabled when submit is true; with isConst the player cannot
    // leave without taking.
    static void ButtonOpen(std::shared_ptr<RewardData> data, CallBack callBack, bool isConst, bool submit);
    static void ButtonClose();
};

} // namespace Devozaz
