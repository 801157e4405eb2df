#pragma once
// One_StoneBox: one card of the lottery's result. It flies in face down, then turns in two
// halves: to edge-on with its back, then back to flat with its face (the reward) shown, and ends
// highlighted when the reward is of a quality above 3.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class RewardData;
class One_Item;

class One_StoneBox : public eng::Component {
public:
    static constexpr float FlySeconds = 0.25f;
    static constexpr float TurnSeconds = 0.25f;

    eng::Ref<eng::ui::Sprite> bg;
    eng::Ref<One_Item> oneItem;
    eng::Ref<eng::GameObject> effect;
    eng::Ref<eng::ui::TweenPosition> tp;
    eng::Ref<eng::ui::TweenScale> ts;
    eng::Ref<eng::ui::TweenRotation> tr;
    std::shared_ptr<RewardData> data;
    bool isHalf = false;
    // How many times the card has turned face up (a card turns once per draw).
    int32_t turned = 0;

    void Init(std::shared_ptr<RewardData> data);
    void PlayReady();
    void PlayShow();
    // The rotation tween's end (the template gives the tween this handler).
    void PlayShowEnd();
    // Whether the reward's first hero, item or hero fragment is of a quality above 3.
    static bool IsHigh(const RewardData& data);

private:
    void Turn(float fromY, float toY);
};

} // namespace Devozaz
